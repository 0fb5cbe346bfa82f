#pragma once

#include "app_export.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class AppSettings;

// Whether one hadith is bookmarked, as a property that follows the settings' bookmarks,
// so a binding on it is told when the hadith is saved or removed anywhere.
class APP_EXPORT HadithBookmark : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(AppSettings *settings READ settings WRITE setSettings NOTIFY bookmarkedChanged)
    // A number for QML, which has no 64-bit integer type (exact far beyond any id).
    Q_PROPERTY(double hadithId READ hadithId WRITE setHadithId NOTIFY bookmarkedChanged)
    Q_PROPERTY(bool bookmarked READ bookmarked NOTIFY bookmarkedChanged)

public:
    using QObject::QObject;
    AppSettings *settings() const { return m_settings; }
    void setSettings(AppSettings *settings);
    double hadithId() const { return double(m_hadithId); }
    void setHadithId(double id);
    bool bookmarked() const;
    Q_INVOKABLE void toggle();

signals:
    void bookmarkedChanged();

private:
    QPointer<AppSettings> m_settings;
    qint64 m_hadithId = 0;
};
