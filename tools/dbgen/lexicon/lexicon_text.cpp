#include "lexicon/lexicon_text.h"

#include "core/arabic_norm.h"

#include <QRegularExpression>

namespace {

const QString kFootnoteStart = QStringLiteral("<span class=\"footnote-hr\">");

bool isPageSeparator(const QString &line)
{
    return line.size() >= 20 && line.count(QLatin1Char('=')) == line.size();
}

// Anchors and footnote markers go before anything else looks at a line. Only a number
// in guillemets is a marker: the same quotes also enclose hadith text.
QString removeAnchorsAndMarkers(const QString &line)
{
    static const QRegularExpression anchor(QStringLiteral("<a id=\"[^\"]*\"></a>"));
    static const QRegularExpression marker(QStringLiteral("«\\s*[0-9\\x{0660}-\\x{0669}]+\\s*»"));
    QString out = line;
    out.remove(anchor);
    out.remove(marker);
    return out;
}

} // namespace

QList<ShamelaPage> splitShamelaPages(const QString &text)
{
    static const QRegularExpression footer(QStringLiteral("^\\*(\\d+)\\*(\\d+)\\*$"));
    QString normalized = text;
    normalized.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    const QStringList all = normalized.split(QLatin1Char('\n'));

    QList<ShamelaPage> pages;
    ShamelaPage current;
    bool started = false;
    bool inFootnotes = false; // from the footnote rule to the footer
    bool inFooter = false;    // the footer's own lines, up to the next page
    auto flush = [&]() {
        if (started)
            pages.append(current);
        current = ShamelaPage();
        started = true;
        inFootnotes = false;
        inFooter = false;
    };

    for (qsizetype i = 0; i < all.size(); ++i) {
        const QString raw = all.at(i).trimmed();
        if (isPageSeparator(raw) && i + 1 < all.size() &&
            all.at(i + 1).trimmed() == QLatin1String("#### NEW PAGE ####")) {
            flush();
            ++i;
            continue;
        }
        if (!started)
            started = true;
        const QRegularExpressionMatch f = footer.match(raw);
        if (f.hasMatch()) {
            current.volume = f.captured(1).toInt();
            current.page = f.captured(2).toInt();
            inFootnotes = false;
            inFooter = true;
            continue;
        }
        if (inFooter || inFootnotes)
            continue;
        QString line = raw;
        const qsizetype cut = line.indexOf(kFootnoteStart);
        if (cut >= 0) {
            line.truncate(cut);
            inFootnotes = true;
        }
        line = removeAnchorsAndMarkers(line).trimmed();
        if (!line.isEmpty())
            current.lines.append(line);
    }
    if (started)
        pages.append(current);
    pages.removeIf([](const ShamelaPage &p) { return p.lines.isEmpty(); });
    return pages;
}

QString cleanInlineMarkup(const QString &line)
{
    static const QRegularExpression printPage(
        QStringLiteral("<span class=\"title\">\\s*\\[ص:\\s*\\d+\\]\\s*</span>"));
    static const QRegularExpression span(QStringLiteral("</?span[^>]*>"));
    static const QRegularExpression space(QStringLiteral("\\s+"));
    QString out = removeAnchorsAndMarkers(line);
    out.remove(printPage);
    out.remove(span);
    out.replace(space, QStringLiteral(" "));
    return out.trimmed();
}

QString titleOnlyLine(const QString &line)
{
    static const QRegularExpression title(
        QStringLiteral("^[\\[(]?\\s*<span class=\"title\">(.*)</span>[\\s()\\[\\]«»0-9]*$"));
    static const QRegularExpression span(QStringLiteral("</?span[^>]*>"));
    const QRegularExpressionMatch m = title.match(line.trimmed());
    if (!m.hasMatch())
        return {};
    QString inner = m.captured(1);
    // A title span that closes and another that opens inside the match would be two
    // headings or a heading and text: not a title-only line.
    if (inner.contains(QLatin1String("</span>")) && !inner.startsWith(QLatin1String("<span")))
        return {};
    inner.remove(span);
    return inner.trimmed();
}

const QStringList &lexiconAlphabet()
{
    static const QStringList letters =
        QStringLiteral("أ ب ت ث ج ح خ د ذ ر ز س ش ص ض ط ظ ع غ ف ق ك ل م ن ه و ي")
            .split(QLatin1Char(' '));
    return letters;
}

QString lexiconLetterOf(const QString &word)
{
    const QString bare = stripTashkil(word).trimmed();
    if (bare.isEmpty())
        return {};
    const char16_t u = bare.at(0).unicode();
    switch (u) {
    case 0x0621: // hamza
    case 0x0622: // alef with madda
    case 0x0623: // alef with hamza above
    case 0x0625: // alef with hamza below
    case 0x0627: // alef
    case 0x0671: // alef wasla
        return QStringLiteral("أ");
    case 0x0649: // alef maqsura
        return QStringLiteral("ي");
    default: break;
    }
    const QString letter(bare.at(0));
    return lexiconAlphabet().contains(letter) ? letter : QString();
}
