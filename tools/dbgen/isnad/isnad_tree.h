#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtGlobal>

// Merges the linked chains of one hadith into a single graph, from the Prophet down to
// the compiler, laid out in levels for the app's isnad view. The same narrator in two
// routes is one node; an unidentified name is one node per student it is heard by.

struct TreeMention
{
    qint64 narratorId = 0; // catalogue id; 0 = not identified
    QString label;         // display name of the narrator, or the name as written when not
                           // identified
    QString tier;          // grade tier key: "sahabi", "thiqah", "saduq", "weak", "unknown",
                           // "compiler"
    QString via;           // how the man below him (his student) received from him, as a key:
                           // haddathana, haddathani, akhbarana, akhbarani, anbaana, anbaani,
                           // samitu, samia, an, anna, qala, or empty
};

struct TreeChain
{
    // Slot 0: the compiler's teachers; the last: nearest the Prophet; a slot of two or
    // more: parallel teachers. (Not "slots": Qt defines that word as a macro.)
    QList<QList<TreeMention>> slotList;
    bool reachesProphet = false; // the chain names the Prophet after its last slot
};

struct IsnadTreeResult
{
    // Compact JSON: {"nodes":[{"id","nid","lbl","t","l","x","y"}],
    //                "edges":[{"f","t","r"}]}, edges from teacher to student.
    // Empty when there was no mention to draw.
    QByteArray json;
    int nodeCount = 0;
    int chainCount = 0; // distinct routes, each choice among parallel teachers its own
    int maxDepth = 0;   // the compiler's level
};

// The Arabic word shown on an edge for a transmission key ("an" → "عن"); empty when
// the key is unknown or empty.
QString isnadViaText(const QString &via);

// compiler: narratorId and label of al-Bukhari or Muslim; drawn with tier "compiler".
IsnadTreeResult buildIsnadTree(const QList<TreeChain> &chains, const TreeMention &compiler);
