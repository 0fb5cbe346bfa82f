#pragma once

#include "core/collections.h"
#include "riyad/riyad_takhrij.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

class DbWriter;

// The Sahih rows a Riyad hadith may link to, looked up by collection and number.
class SahihIndex
{
public:
    // Reads every row of al-Bukhari and Muslim already written to the database.
    static SahihIndex fromDatabase(DbWriter &db);

    // hadithNumber as the hadiths table stores it ("1907", or a range "2666-2667").
    void add(int collection, const QString &hadithNumber, qint64 id, const QString &matn);
    qsizetype rowCount(int collection) const { return m_counts.value(collection); }

    struct Link
    {
        qint64 id = 0;
        int collection = 0;
        int number = 0;
        double score = 0.0;
        enum class Problem { None, NoNumbers, NotInDatabase, TextsDiffer };
        Problem problem = Problem::None;
        QString detail; // why nothing was linked, for the report
        // Linked although the texts differ, because Nawawi's citation and the editor's
        // note both name this hadith.
        bool onAttribution = false;
    };

    // The riwaya of the named hadiths closest to the Riyad text, al-Bukhari first unless
    // Nawawi names Muslim alone; nothing when no named riwaya reaches the threshold.
    Link link(const QStringList &riyadWords, const TakhrijRefs &refs, double threshold,
              NawawiNames nawawi = NawawiNames::Neither);

private:
    struct Row
    {
        qint64 id;
        QString matn;
        QStringList words; // its normalised content words, filled on first use
    };
    QHash<qint64, QList<Row>> m_rows; // key: collection * 100000 + number
    QHash<int, qsizetype> m_counts;

    static qint64 key(int collection, int number) { return qint64(collection) * 100000 + number; }
};
