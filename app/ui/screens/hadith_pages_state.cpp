/*
 * Looks up what the hadith page and the bookmarks page show beyond their inputs. Each setter
 * stores its input, announces it and then reads the database again, so the setters may be called
 * in any order. Database errors are caught here and show up as missing buttons or an empty list,
 * not as a message.
 */
#include "hadith_pages_state.h"

#include "core/app_settings.h"
#include "core/collections.h"
#include "data/ornath_db.h"

void HadithDetailState::setDatabase(OrnathDatabase *database)
{
    if (m_database == database)
        return;
    m_database = database;
    emit hadithChanged();
    refresh();
}

void HadithDetailState::setHadith(const QVariant &hadith)
{
    // A value that holds no HadithRecord yields a default record, so the page then works on an
    // empty hadith.
    m_hadith = hadith.value<HadithRecord>();
    emit hadithChanged();
    refresh();
}

void HadithDetailState::refresh()
{
    // Cleared first, so nothing of the previous hadith survives a missing database, an absent row
    // or an exception.
    m_companion = {};
    m_linked = {};
    m_treeAvailable = false;
    if (m_database) {
        try {
            if (m_hadith.primaryCompanionId) {
                if (auto n = m_database->getNarratorById(*m_hadith.primaryCompanionId))
                    m_companion = QVariant::fromValue(*n);
            }
            // Must come before the tree check, which counts a linked hadith that was found as
            // having a tree.
            if (m_hadith.linkedSahihHadithId) {
                if (auto h = m_database->getHadithById(*m_hadith.linkedSahihHadithId))
                    m_linked = QVariant::fromValue(*h);
            }
            // A Riyad al-Salihin hadith has no tree of its own: it shows its source's.
            m_treeAvailable = (m_hadith.collectionId != Collection::Riyad &&
                               m_database->getIsnadTree(m_hadith.id)) ||
                              m_linked.isValid();
        } catch (const std::exception &) {
            // A failed lookup hides its button, as a missing row does.
        }
    }
    emit derivedChanged();
}

void BookmarksState::setDatabase(OrnathDatabase *database)
{
    if (m_database == database)
        return;
    m_database = database;
    emit inputsChanged();
    reload();
}

void BookmarksState::setSettings(AppSettings *settings)
{
    if (m_settings == settings)
        return;
    // Without this the former settings object would keep triggering reloads after it has been
    // replaced.
    if (m_settings)
        disconnect(m_settings, nullptr, this, nullptr);
    m_settings = settings;
    if (m_settings)
        connect(m_settings, &AppSettings::bookmarksChanged, this, &BookmarksState::reload);
    emit inputsChanged();
    reload();
}

void BookmarksState::reload()
{
    // Both inputs are needed; until the second one is set the list is simply empty.
    if (!m_database || !m_settings) {
        m_hadiths.setHadiths({});
        return;
    }
    try {
        m_hadiths.setHadiths(m_database->getHadithsByIds(m_settings->bookmarkedHadithIds()));
    } catch (const std::exception &) {
        // A failed read empties the list, so it never keeps hadiths whose bookmark may be gone.
        m_hadiths.setHadiths({});
    }
}
