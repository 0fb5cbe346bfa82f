/*
 * Declares the state behind two QML pages, one for a single hadith and one for the bookmarks. Both
 * take their inputs as writable properties and offer the derived values read-only, with a method
 * to read them again. The objects they are given are watched through QPointer and not owned.
 */
#pragma once

#include "app_export.h"
#include "data/models.h"
#include "ui/hadith_list_model.h"

#include <QObject>
#include <QPointer>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

class AppSettings;
class OrnathDatabase;

// What the hadith page derives on every redraw: the companion, the linked Sahih
// hadith and whether an isnad tree can be shown.
class APP_EXPORT HadithDetailState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(OrnathDatabase *database READ database WRITE setDatabase NOTIFY hadithChanged)
    Q_PROPERTY(QVariant hadith READ hadith WRITE setHadith NOTIFY hadithChanged)
    Q_PROPERTY(QVariant companion READ companion NOTIFY derivedChanged)
    Q_PROPERTY(QVariant linkedHadith READ linkedHadith NOTIFY derivedChanged)
    Q_PROPERTY(bool treeAvailable READ treeAvailable NOTIFY derivedChanged)

public:
    using QObject::QObject;
    OrnathDatabase *database() const { return m_database; }
    void setDatabase(OrnathDatabase *database);
    // Wraps a copy of the record; before the first setHadith it is a default record, not an
    // invalid value.
    QVariant hadith() const { return QVariant::fromValue(m_hadith); }
    void setHadith(const QVariant &hadith);
    // Invalid when the hadith names no companion or the lookup found none.
    QVariant companion() const { return m_companion; }
    QVariant linkedHadith() const { return m_linked; }
    bool treeAvailable() const { return m_treeAvailable; }

    // Reads the three lookups again.
    Q_INVOKABLE void refresh();

signals:
    // Shared by the database and the hadith, so a change of either makes bindings read both again.
    void hadithChanged();
    // Sent at the end of each refresh, even if the three values came out the same.
    void derivedChanged();

private:
    // Turns null when the database object is destroyed, which the checks before each read rely on.
    QPointer<OrnathDatabase> m_database;
    HadithRecord m_hadith;
    QVariant m_companion;
    QVariant m_linked;
    bool m_treeAvailable = false;
};

// The bookmarked hadiths, read again on every change of the bookmarks.
class APP_EXPORT BookmarksState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(OrnathDatabase *database READ database WRITE setDatabase NOTIFY inputsChanged)
    Q_PROPERTY(AppSettings *settings READ settings WRITE setSettings NOTIFY inputsChanged)
    Q_PROPERTY(HadithListModel *hadiths READ hadiths CONSTANT)

public:
    using QObject::QObject;
    OrnathDatabase *database() const { return m_database; }
    void setDatabase(OrnathDatabase *database);
    AppSettings *settings() const { return m_settings; }
    void setSettings(AppSettings *settings);
    // The pointer stays the same for this object's lifetime; reloads change the rows inside the
    // model.
    HadithListModel *hadiths() { return &m_hadiths; }
    Q_INVOKABLE void reload();

signals:
    void inputsChanged();

private:
    QPointer<OrnathDatabase> m_database;
    // Needed as a guarded pointer because setSettings disconnects from the old object, which may
    // already be gone.
    QPointer<AppSettings> m_settings;
    HadithListModel m_hadiths;
};
