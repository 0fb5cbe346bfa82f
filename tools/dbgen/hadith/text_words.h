#pragma once

#include <QHash>
#include <QString>

// The vocabulary of the text clean-up, apart from its rules.

namespace text_words {

// Two words the corpus wrote as one ("قَالَرَسُولُ", "عبدالله"), in normalised letters, with
// the number of letters of the first word.
const QHash<QString, int> &gluedWords();

} // namespace text_words
