#include "text_tools.h"

#include "core/arabic_clitics.h"
#include "core/arabic_norm.h"
#include "core/arabic_plural.h"

#include <QClipboard>
#include <QGuiApplication>

QString TextTools::highlightedHtml(const QString &text, const QString &query,
                                   const QColor &highlight, qreal lineHeight, bool particles)
{
    const QString background = QStringLiteral("rgba(%1,%2,%3,%4)")
                                   .arg(highlight.red())
                                   .arg(highlight.green())
                                   .arg(highlight.blue())
                                   .arg(highlight.alphaF(), 0, 'f', 2);
    QString html = QStringLiteral("<p dir=\"rtl\" style=\"line-height:%1%;margin:0\">")
                       .arg(qRound(lineHeight * 100));
    const QList<HighlightRun> runs =
        particles ? buildParticleHighlightedRuns(text, query) : buildHighlightedRuns(text, query);
    for (const HighlightRun &run : runs) {
        QString escaped = run.text.toHtmlEscaped();
        escaped.replace(QLatin1Char('\n'), QStringLiteral("<br/>"));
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
    return ::countAr(n, ArabicNouns::hadith());
}
