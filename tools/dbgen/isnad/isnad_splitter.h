#pragma once

#include <QFlags>
#include <QList>
#include <QString>
#include <QStringList>

// One vocalised isnad cut into the names it cites, in the order a chain linker walks
// them: from the compiler's own teacher toward the Prophet. Nothing here knows who a
// name is; the linker matches the normalised forms against the narrator catalogue.

struct IsnadMention
{
    QString text;        // the name as written, marks kept, a comma inside kept
    qsizetype start = 0; // span of text in the isnad
    qsizetype length = 0;
    QStringList forms; // normalised: the whole name first, then its kunya/ism parts
                       // and the name completed by a gloss ("يعني ابن علية")
    QString gloss;     // normalised gloss that followed the name, if any
    QString patron;    // normalised name after "مولى" ("نافع، مولى أبي قتادة")
    QString via;       // transmission word that introduces it, as a short key:
                       // haddathana, haddathani, akhbarana, akhbarani, anbaana,
                       // anbaani, samitu, samia, an, anna, qala
    int slot = 0;      // position in the route; parallel teachers share one
    QString relation;  // "father", "mother", "grandfather", … for "عن أبيه"
    bool praised = false; // followed by "رضي الله عنه": a companion
    bool unnamed = false; // "غير واحد", "رجل": a link with no name
    bool tells = false;   // followed by "أخبره", "حدثه": he told it the man before
    // Not written in this chain's sanad: the shared tail of a joined route (a copy of
    // routes[sourceRoute].mentions[sourceMention]), the tail a back-reference borrows from
    // the riwaya before, or a companion named in the opening of the matn.
    bool borrowed = false;
    bool narrative = false; // the companion the matn's opening tells of
    int sourceRoute = -1;
    int sourceMention = -1;
};

struct IsnadRoute
{
    QList<IsnadMention> mentions;
    bool reachesProphet = false;
    // A "قالا/جميعا" after a ح: the tail from there on was heard by the last man of the
    // route before as well.
    bool joinsEarlier = false;
    int joinSlot = -1; // the first slot the routes before share with it
};

struct IsnadParse
{
    // A variant that points back to a chain given before it.
    enum BackRef {
        ThisIsnad = 0x01,  // بهذا الإسناد
        HisIsnad = 0x02,   // بإسناده, بإسناد فلان
        Like = 0x04,       // بمثله, مثله, نحوه, بمعناه
        AllOfThem = 0x08,  // كلهم
        BothOfThem = 0x10, // كلاهما
        Together = 0x20,   // جميعا
    };
    Q_DECLARE_FLAGS(BackRefs, BackRef)

    QList<IsnadRoute> routes; // ح starts a new one from the compiler's side
    BackRefs backRefs;
    QString isnadOf; // normalised name of "بإسناد فلان"

    int mentionCount() const;
    bool reachesProphet() const;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(IsnadParse::BackRefs)

IsnadParse splitIsnad(const QString &sanadAr);
