#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// One record ("page") of a raw Shamela export: the text lines, with their markup, up
// to the footnote; the footnote; and what the record's footer says.
struct ShamelaRecord
{
    QStringList lines;     // non-empty text lines; a red span broken over lines is joined into one
    QString footnote;      // the footnote block without its opening markup, or empty
    int footerHadith = -1; // "الحديث: N" of the footer, -1 when absent
    int volume = 0;        // printed volume and page from the "*V*P*" marker
    int page = 0;
};

// Splits the text of a Shamela export into its records, in file order. The part before
// the first record separator (the file header) is not a record.
QList<ShamelaRecord> parseShamelaRecords(const QString &text);
// Reads a UTF-8 export from disk; throws std::runtime_error when it cannot.
QList<ShamelaRecord> readShamelaFile(const QString &path);

// A markup line as the reader sees it: tags, table-of-contents anchors and inline page
// marks "[ص: N]" removed, runs of white space collapsed.
QString shamelaPlainText(const QString &line);

// The contents of a leading <span class="red">…</span>, and the rest of the line after
// it. False when the line does not start with a red span.
bool splitLeadingRedSpan(const QString &line, QString *red, QString *rest);
