/*
 * Ties one id to a settings object: reads and toggles go straight to the settings, and their
 * change signal is relayed as this object's own.
 */
#include "hadith_bookmark.h"

#include "core/app_settings.h"

void HadithBookmark::setSettings(AppSettings *settings)
{
    if (m_settings == settings)
        return;
    // Without this the former settings would go on triggering bookmarkedChanged.
    if (m_settings)
        disconnect(m_settings, nullptr, this, nullptr);
    m_settings = settings;
    if (m_settings)
        connect(m_settings, &AppSettings::bookmarksChanged, this,
                &HadithBookmark::bookmarkedChanged);
    emit bookmarkedChanged();
}

void HadithBookmark::setHadithId(double id)
{
    // The comparison follows truncation, so 7.9 after 7 is no change.
    if (qint64(id) == m_hadithId)
        return;
    m_hadithId = qint64(id);
    emit bookmarkedChanged();
}

bool HadithBookmark::bookmarked() const
{
    return m_settings && m_settings->isBookmarked(m_hadithId);
}

void HadithBookmark::toggle()
{
    if (m_settings)
        m_settings->toggleBookmark(m_hadithId);
}
