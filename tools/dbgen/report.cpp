/*
 * Prints the build report and flushes after every write, so finished lines stay visible during a
 * long step or after an abort.
 */
#include "report.h"

#include <QVariant>

Report::Report()
    : m_out(stdout)
{}

void Report::section(const QString &title)
{
    m_out << "\n== " << title << " ==\n";
    m_out.flush();
}

void Report::line(const QString &text)
{
    m_out << "  " << text << '\n';
    m_out.flush();
}

void Report::value(const QString &key, const QVariant &value)
{
    m_out << "  " << key << ": " << value.toString() << '\n';
    m_out.flush();
}
