#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Reading the raw Shamela exports of the lexicons: their pages, their inline markup
// and the letters under which their entries are filed.

// One printed page: its body lines, cleaned of the footer, the footnotes, anchors and
// footnote markers, but with the title spans kept (they tell the headings apart).
struct ShamelaPage
{
    int volume = 0;
    int page = 0;
    QStringList lines;
};

// One lexicon entry as the splitters give it.
struct LexiconEntry
{
    QString letter;     // one of lexiconAlphabet()
    QString headword;   // as printed, vocalised
    QString root;       // null when the entry has none
    QString definition; // paragraphs joined with "\n"
};

// Cuts an export (CRLF or LF) into its pages. Lines that hold nothing after cleaning
// are left out.
QList<ShamelaPage> splitShamelaPages(const QString &text);

// Removes the markup that a body line may still carry: title and red spans are
// unwrapped, mid-page print-page markers such as "[ص: 12]" deleted, footnote markers
// deleted, and runs of white space made one space.
QString cleanInlineMarkup(const QString &line);

// The text of a line that is only a title span (possibly wrapped in "[" or "(" and
// followed by brackets, quotes or digits), or a null string.
QString titleOnlyLine(const QString &line);

// The 28 letters in the app's order, alef as "أ".
const QStringList &lexiconAlphabet();

// The letter under which a word or root is filed: its first letter without marks, with
// every alef and the bare hamza folded to "أ" and the alef maqsura to "ي"; a null
// string when it does not begin with one of the 28 letters.
QString lexiconLetterOf(const QString &word);
