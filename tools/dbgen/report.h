#pragma once

#include <QString>
#include <QTextStream>

// The build report printed on stdout: sections of "key: value" lines.
class Report
{
public:
    Report();
    void section(const QString &title);
    void line(const QString &text);
    void value(const QString &key, const QVariant &value);

private:
    QTextStream m_out;
};
