/*
 * Forwards tier labels and colours to the shared grade functions, and writes images through a
 * temporary file that replaces the target on commit.
 */
#include "sanad_tools.h"

#include "data/models.h"

#include <QFileInfo>
#include <QSaveFile>

QString SanadTools::tierLabel(const QString &tier)
{
    return gradeTierLabelAr(tier);
}

QColor SanadTools::tierColor(const QString &tier)
{
    return gradeTierColor(tier);
}

bool SanadTools::savePng(const QImage &image, const QUrl &file)
{
    if (image.isNull() || !file.isLocalFile())
        return false;
    QString path = file.toLocalFile();
    // "tree" becomes "tree.png", but "tree.v2" keeps its name, since "v2" counts as a suffix.
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".png");
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    if (!image.save(&out, "PNG")) {
        out.cancelWriting();
        return false;
    }
    return out.commit();
}
