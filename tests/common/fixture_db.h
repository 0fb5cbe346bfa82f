#pragma once

#include "core/arabic_clitics.h"
#include "core/arabic_norm.h"
#include "sqlite_layer.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <stdexcept>

// Builds small databases for the data-layer tests: the packaged schema, a data
// script, and full-text rows holding normalised text as the builder writes them.
namespace fixture {

inline QString readFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + path.toStdString());
    return QString::fromUtf8(f.readAll());
}

class Writer
{
public:
    explicit Writer(const QString &path)
        : m_db(sqlite::Connection::open(path, sqlite::OpenMode::Create))
    {}

    void exec(const QString &sql) { m_db.exec(sql); }

    // Runs `select`, passes each row's text columns through `map` and inserts the
    // results with `insert` (the first column of each row is the rowid).
    void copyNormalised(const char *select, const char *insert, int textColumns,
                        QString (*map)(const QString &) = &normalizeArabic)
    {
        sqlite::Statement sel = m_db.prepare(QByteArrayView(select));
        sqlite::Statement ins = m_db.prepare(QByteArrayView(insert));
        while (sel.step()) {
            ins.reset();
            ins.bind(1, sel.int64(0));
            for (int c = 1; c <= textColumns; ++c)
                ins.bind(c + 1, map(sel.text(c)));
            ins.run();
        }
    }

private:
    sqlite::Connection m_db;
};

// The packaged schema; `loose` drops the NOT NULL constraints so that a test can
// store values of the wrong storage class.
inline QString schema(bool loose = false)
{
    QString s = readFile(QStringLiteral(TESSARIN_SCHEMA_FILE));
    if (loose)
        s.remove(QRegularExpression(QStringLiteral("\\s+NOT NULL")));
    return s;
}

inline void build(const QString &path, const QString &dataSql, bool loose = false)
{
    Writer w(path);
    w.exec(QStringLiteral("PRAGMA synchronous = OFF; PRAGMA journal_mode = MEMORY; BEGIN;"));
    w.exec(schema(loose));
    w.exec(dataSql);
    w.copyNormalised("SELECT id, matn_ar, sanad_ar FROM hadiths",
                     "INSERT INTO hadiths_fts(rowid, matn, sanad) VALUES (?, ?, ?)", 2);
    w.copyNormalised("SELECT id, matn_ar, sanad_ar FROM hadiths",
                     "INSERT INTO hadiths_clitic_fts(rowid, matn, sanad) VALUES (?, ?, ?)", 2,
                     [](const QString &text) { return cliticIndexText(normalizeArabic(text)); });
    w.copyNormalised(
        "SELECT id, name_ar || ' ' || display_name_ar || ' ' || coalesce(shuhra_ar, '') || ' '"
        " || coalesce(kunya_ar, '') || ' ' || coalesce(laqab_ar, '') FROM narrators",
        "INSERT INTO narrators_fts(rowid, names) VALUES (?, ?)", 1);
    w.copyNormalised(
        "SELECT id, headword_ar, root_ar, definition_ar FROM dictionary_entries",
        "INSERT INTO dictionary_fts(rowid, headword, root, definition) VALUES (?, ?, ?, ?)", 3);
    w.exec(QStringLiteral("COMMIT"));
}

inline QString fixtureSql()
{
    return readFile(QStringLiteral(TESSARIN_FIXTURES_DIR "/ornath_fixture.sql"));
}

// The program's asset folder under `home`, as the window tests start it: the fixture
// database and the small catalogue. False when the catalogue could not be copied.
inline bool layAssets(const QDir &home)
{
    home.mkpath(QStringLiteral("assets/db"));
    home.mkpath(QStringLiteral("assets/catalog"));
    build(home.filePath(QStringLiteral("assets/db/ornath.sqlite")), fixtureSql());
    return QFile::copy(
        QStringLiteral(TESSARIN_FIXTURES_DIR "/catalog/catalog/ornath_books_catalog.json"),
        home.filePath(QStringLiteral("assets/catalog/ornath_books_catalog.json")));
}

} // namespace fixture
