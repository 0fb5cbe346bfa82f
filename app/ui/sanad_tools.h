#pragma once

#include "app_export.h"

#include <QColor>
#include <QImage>
#include <QObject>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

// The grade tiers for the views, and saving a drawn tree as a picture.
class APP_EXPORT SanadTools : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE static QString tierLabel(const QString &tier);
    Q_INVOKABLE static QColor tierColor(const QString &tier);
    // Writes the image as PNG to a local file (".png" added when the name has no
    // suffix), replacing it only once the whole picture is written, so a full or
    // read-only disk leaves any earlier file as it was. False on any failure.
    Q_INVOKABLE static bool savePng(const QImage &image, const QUrl &file);
};
