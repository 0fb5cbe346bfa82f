/*
 * Turns CSV text into a header, an index from column name to position, and rows of strings. parse
 * goes through the characters once, switching between a quoted and an unquoted state; readFile
 * decodes a file and hands it over. Callers look up a column by name once, then read fields by row
 * and position.
 */
#include "sources/csv_reader.h"

#include <QFile>

#include <stdexcept>

CsvTable CsvTable::parse(const QString &text)
{
    QList<QStringList> records;
    QStringList record;
    QString field;
    bool quoted = false;
    // Lets a quote open a quoted field only as the field's first character; in ab"c it is plain
    // text.
    bool fieldStarted = false;
    const qsizetype n = text.size();
    auto endField = [&] {
        record.append(field);
        field.clear();
        fieldStarted = false;
    };
    auto endRecord = [&] {
        endField();
        // A blank line is no record.
        if (!(record.size() == 1 && record.first().isEmpty()))
            records.append(record);
        record.clear();
    };
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            if (c == u'"') {
                // Inside quotes a doubled quote stands for one: "a""b" reads as a"b.
                if (i + 1 < n && text.at(i + 1) == u'"') {
                    field.append(c);
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                field.append(c);
            }
            continue;
        }
        if (c == u'"' && !fieldStarted) {
            quoted = true;
            fieldStarted = true;
        } else if (c == u',') {
            endField();
        } else if (c == u'\n' || c == u'\r') {
            if (c == u'\r' && i + 1 < n && text.at(i + 1) == u'\n')
                ++i;
            endRecord();
        } else {
            field.append(c);
            fieldStarted = true;
        }
    }
    if (quoted)
        throw std::runtime_error("CSV: unterminated quoted field");
    // Stores a last record that has no line break after it; after a final break nothing is
    // pending.
    if (fieldStarted || !field.isEmpty() || !record.isEmpty())
        endRecord();

    CsvTable table;
    if (records.isEmpty())
        return table;
    table.m_header = records.takeFirst();
    for (int i = 0; i < table.m_header.size(); ++i) {
        if (table.m_index.contains(table.m_header.at(i)))
            throw std::runtime_error("CSV: repeated column " + table.m_header.at(i).toStdString());
        table.m_index.insert(table.m_header.at(i), i);
    }
    table.m_rows = std::move(records);
    return table;
}

CsvTable CsvTable::readFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error(
            QStringLiteral("cannot read %1: %2").arg(path, f.errorString()).toStdString());
    QString text = QString::fromUtf8(f.readAll());
    // Left in, the BOM would become part of the first column's name and column() would not find
    // it.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    try {
        return parse(text);
    } catch (const std::runtime_error &e) {
        throw std::runtime_error(path.toStdString() + ": " + e.what());
    }
}

int CsvTable::column(const QString &name) const
{
    const auto it = m_index.constFind(name);
    if (it == m_index.constEnd())
        throw std::runtime_error("CSV: no column " + name.toStdString());
    return it.value();
}

// Only a short row is tolerated: row must be in range and col must not be negative.
QString CsvTable::value(qsizetype row, int col) const
{
    const QStringList &r = m_rows.at(row);
    return col < r.size() ? r.at(col) : QString();
}
