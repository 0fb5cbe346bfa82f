#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

// A comma-separated table as RFC 4180 writes it: quoted fields may hold commas,
// doubled quotes and line breaks. The first record is the header.
class CsvTable
{
public:
    // Throws std::runtime_error on an unterminated quoted field or a header with a repeated name.
    static CsvTable parse(const QString &text);
    // Reads a UTF-8 file (a leading BOM is skipped); throws std::runtime_error when it cannot.
    static CsvTable readFile(const QString &path);

    const QStringList &header() const { return m_header; }
    const QList<QStringList> &rows() const { return m_rows; }
    qsizetype rowCount() const { return m_rows.size(); }

    // The index of a header name; throws std::runtime_error when the table lacks it.
    int column(const QString &name) const;
    // The field of a row, or an empty text when the row is short.
    QString value(qsizetype row, int column) const;

private:
    QStringList m_header;
    QHash<QString, int> m_index;
    QList<QStringList> m_rows;
};
