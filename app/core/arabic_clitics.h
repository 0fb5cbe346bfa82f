#pragma once

#include "app_export.h"
#include "core/arabic_norm.h"

#include <QList>
#include <QString>
#include <QStringList>

// Words as written carry attached particles (و ف ب ل ك and the article forms وال فال
// بال كال لل) that a reader leaves off when quoting. The builder indexes every word
// also without them, and the highlight recognises them the same way.

// The normalised word itself, then each form with one attached particle removed
// (a conjunction may be followed by one more particle, ف also by و); "لل" also gives the form
// with the article ("للناس": "ناس" and "الناس"). Forms shorter than two letters are
// left out.
APP_EXPORT QStringList cliticForms(const QString &normalizedWord);

// A normalised text with every word followed by its clitic-free forms: what the
// second search stream indexes.
APP_EXPORT QString cliticIndexText(const QString &normalizedText);

// As buildHighlightedRuns, and a word also matches when one of its clitic-free forms
// does, so "والكلمة" is highlighted for the query "الكلمة".
APP_EXPORT QList<HighlightRun> buildParticleHighlightedRuns(const QString &text,
                                                            const QString &query);
