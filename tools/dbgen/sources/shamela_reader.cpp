/*
 * Splits a raw export into records line by line and offers helpers for the markup left in them. A
 * line of equals signs opens a record, and the reader then moves forward from text to footnote to
 * footer, never back, until the next separator. Stored lines keep their tags, so
 * splitLeadingRedSpan can still find a label before shamelaPlainText strips the markup.
 */
#include "sources/shamela_reader.h"

#include <QFile>
#include <QRegularExpression>

#include <stdexcept>

namespace {

const QString kRedOpen = QStringLiteral("<span class=\"red\">");
const QString kSpanClose = QStringLiteral("</span>");
const QString kFootnoteOpen = QStringLiteral("<span class=\"footnote-hr\">");

// The length test also keeps an empty line from passing, since its count and its size are both 0.
bool isSeparator(const QString &line)
{
    return line.size() >= 40 && line.count(u'=') == line.size();
}

} // namespace

QList<ShamelaRecord> parseShamelaRecords(const QString &text)
{
    static const QRegularExpression pageMarker(QStringLiteral("^\\*(\\d+)\\*(\\d+)\\*$"));
    static const QRegularExpression footerHadith(QStringLiteral("الحديث:\\s*(\\d+)"));

    QList<ShamelaRecord> records;
    const QStringList lines = text.split(QLatin1Char('\n'));
    // Null while still in the file header. It points into the list and may dangle after an append,
    // so each separator sets it again.
    ShamelaRecord *current = nullptr;
    enum class Part { Text, Footnote, Footer } part = Part::Text;
    QString pendingRed; // a red span opened on an earlier line and not yet closed

    for (QString line : lines) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (isSeparator(line)) {
            records.append(ShamelaRecord());
            current = &records.last();
            part = Part::Text;
            pendingRed.clear();
            continue;
        }
        if (!current || line == QLatin1String("#### NEW PAGE ####"))
            continue;
        // Both footer markers are tested ahead of the skip for footer lines, so each is read
        // whichever comes first.
        const QRegularExpressionMatch pm = pageMarker.match(line);
        if (pm.hasMatch()) {
            current->volume = pm.captured(1).toInt();
            current->page = pm.captured(2).toInt();
            part = Part::Footer;
            continue;
        }
        if (line.startsWith(QLatin1String("##COM##"))) {
            const QRegularExpressionMatch fm = footerHadith.match(line);
            if (fm.hasMatch())
                current->footerHadith = fm.captured(1).toInt();
            part = Part::Footer;
            continue;
        }
        if (part == Part::Footer)
            continue;
        if (part == Part::Footnote || line.startsWith(kFootnoteOpen)) {
            if (part == Part::Text) {
                part = Part::Footnote;
                line.remove(
                    QRegularExpression(QStringLiteral("^<span class=\"footnote-hr\">"
                                                      "[^<]*</span><span class=\"footnote\">")));
            }
            if (!current->footnote.isEmpty())
                current->footnote.append(QLatin1Char('\n'));
            current->footnote.append(line);
            continue;
        }
        // If a red span holds "12" on one line and "-" with the closing tag on the next, the two
        // are stored as one line with a space between, so that splitLeadingRedSpan finds both
        // ends.
        if (!pendingRed.isEmpty()) {
            pendingRed.append(QLatin1Char(' ') + line.trimmed());
            if (!line.contains(kSpanClose))
                continue;
            line = pendingRed;
            pendingRed.clear();
        } else {
            // Looking at the last opening tag is enough to leave alone a line whose red spans are
            // closed.
            const qsizetype open = line.lastIndexOf(kRedOpen);
            if (open >= 0 && line.indexOf(kSpanClose, open) < 0) {
                pendingRed = line.trimmed();
                continue;
            }
        }
        if (line.trimmed().isEmpty())
            continue;
        current->lines.append(line.trimmed());
    }
    return records;
}

// The whole file is held in memory and decoded in one go before it is split.
QList<ShamelaRecord> readShamelaFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error(
            QStringLiteral("cannot read %1: %2").arg(path, f.errorString()).toStdString());
    return parseShamelaRecords(QString::fromUtf8(f.readAll()));
}

// A line with only a page mark comes out empty. Collapsing white space also closes the gap a mark
// leaves: "a [ص: 5] b" becomes "a b".
QString shamelaPlainText(const QString &line)
{
    static const QRegularExpression pageMark(
        QStringLiteral("<span class=\"title\">\\[ص:\\s*\\d+\\]</span>"
                       "|\\[ص:\\s*\\d+\\]"));
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    QString s = line;
    s.remove(pageMark);
    s.remove(tag);
    return s.simplified();
}

// Both outputs are written only on success, so after false they keep the caller's values. An empty
// span still counts as success and gives an empty red text.
bool splitLeadingRedSpan(const QString &line, QString *red, QString *rest)
{
    if (!line.startsWith(kRedOpen))
        return false;
    const qsizetype close = line.indexOf(kSpanClose, kRedOpen.size());
    if (close < 0)
        return false;
    *red = line.mid(kRedOpen.size(), close - kRedOpen.size()).simplified();
    *rest = line.mid(close + kSpanClose.size()).trimmed();
    return true;
}
