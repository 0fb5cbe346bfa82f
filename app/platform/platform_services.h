#pragma once

#include "app_export.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <memory>

class PreferenceStore;

// What the host hands the app logic: where the preferences live, the per-user
// support directory, the packaged assets, and the URL opener. Tests build one
// over temporary folders.
class APP_EXPORT PlatformServices : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("provided by the host")

public:
    PlatformServices(QString preferencesFile, QString supportDirectory, QString assetDirectory,
                     QObject *parent = nullptr);
    // The real locations of this user and installation.
    static std::unique_ptr<PlatformServices> standard();

    QString preferencesFile() const { return m_preferencesFile; }
    QString supportDirectory() const { return m_supportDirectory; }
    QString assetDirectory() const { return m_assetDirectory; }

    // Opens the preference store, reading its file once.
    virtual std::unique_ptr<PreferenceStore> openPreferenceStore() const;
    // Opens an http or https address in the user's browser; anything else is refused.
    Q_INVOKABLE virtual bool openUrl(const QString &url) const;

private:
    QString m_preferencesFile;
    QString m_supportDirectory;
    QString m_assetDirectory;
};
