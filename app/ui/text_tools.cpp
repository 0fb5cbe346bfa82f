/*
 * Builds the strings that views show or copy: right-to-left HTML with matched words marked, a
 * hadith with its citation, and counts with their Arabic noun. It also writes to the clipboard and
 * lets window shortcuts past text items. The functions keep no state between calls apart from one
 * shared event filter.
 */
#include "text_tools.h"

#include "core/arabic_clitics.h"
#include "core/arabic_norm.h"
#include "core/arabic_plural.h"

#include <QClipboard>
#include <QEvent>
#include <QGuiApplication>

namespace {

class ShortcutRelease : public QObject
{
public:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // Starts ignored: only a text that wants the key (an editable one) accepts it.
        if (event->type() == QEvent::ShortcutOverride)
            event->ignore();
        // False passes the event on to the item, which can then still accept it.
        return false;
    }
};

} // namespace

QString TextTools::highlightedHtml(const QString &text, const QString &query,
                                   const QColor &highlight, qreal lineHeight, qreal pixelSize,
                                   bool particles)
{
    // Red 255, green 200, blue 0 at alpha 128 gives rgba(255,200,0,0.50).
    const QString background = QStringLiteral("rgba(%1,%2,%3,%4)")
                                   .arg(highlight.red())
                                   .arg(highlight.green())
                                   .arg(highlight.blue())
                                   .arg(highlight.alphaF(), 0, 'f', 2);
    // A line height of 1.8 at 20 pixels gives a minimum of 36px; without a pixel size it gives
    // 180%.
    const QString height = pixelSize > 0
                               ? QStringLiteral("line-height:%1px;-qt-line-height-type:minimum")
                                     .arg(qRound(lineHeight * pixelSize))
                               : QStringLiteral("line-height:%1%").arg(qRound(lineHeight * 100));
    QString html = QStringLiteral("<p dir=\"rtl\" style=\"%1;margin:0\">").arg(height);
    const QList<HighlightRun> runs =
        particles ? buildParticleHighlightedRuns(text, query) : buildHighlightedRuns(text, query);
    for (const HighlightRun &run : runs) {
        // Escaping must come before the line breaks are put in, or the <br/> tags would be escaped
        // too and show as text.
        QString escaped = run.text.toHtmlEscaped();
        escaped.replace(QLatin1Char('\n'), QStringLiteral("<br/>"));
        // Both values go into one arg call, so that a %1 within the hadith text is not taken for a
        // placeholder.
        if (run.highlighted)
            html += QStringLiteral("<span style=\"font-weight:bold;background-color:%1\">%2</span>")
                        .arg(background, escaped);
        else
            html += escaped;
    }
    return html + QStringLiteral("</p>");
}

QString TextTools::citationText(const HadithRecord &hadith)
{
    return QStringLiteral("«") + hadith.matnAr + QStringLiteral("»\n[") +
           hadith.formattedReference() + QStringLiteral("]");
}

QString TextTools::copyHadith(const HadithRecord &hadith)
{
    const QString text = citationText(hadith);
    copyText(text);
    return text;
}

void TextTools::copyText(const QString &text)
{
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setText(text);
}

QString TextTools::countAr(qint64 n, const QString &noun)
{
    if (noun == QLatin1String("narrator"))
        return ::countAr(n, ArabicNouns::narrator());
    if (noun == QLatin1String("result"))
        return ::countAr(n, ArabicNouns::result());
    if (noun == QLatin1String("entry"))
        return ::countAr(n, ArabicNouns::entry());
    if (noun == QLatin1String("book"))
        return ::countAr(n, ArabicNouns::book());
    if (noun == QLatin1String("chain"))
        return ::countAr(n, ArabicNouns::chain());
    if (noun == QLatin1String("edition"))
        return ::countAr(n, ArabicNouns::edition());
    // Serves "hadith" and also any noun not matched above.
    return ::countAr(n, ArabicNouns::hadith());
}

void TextTools::releaseShortcuts(QObject *textItem)
{
    // One filter serves all items and lives until the program ends, so it outlasts the items it is
    // installed on and none has to own it.
    static ShortcutRelease filter;
    if (textItem)
        textItem->installEventFilter(&filter);
}
