#pragma once

#include "app_export.h"
#include "data/models.h"
#include "ui/hadith_list_model.h"

#include <QObject>
#include <QPointer>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>

class OrnathDatabase;

// One narrator's page: teachers, students and hadiths, read once when the narrator is
// given (in that order), and the hadiths again on every filter chip.
class APP_EXPORT NarratorDetailState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(OrnathDatabase *database READ database WRITE setDatabase NOTIFY narratorChanged)
    Q_PROPERTY(QVariant narrator READ narrator WRITE setNarrator NOTIFY narratorChanged)
    Q_PROPERTY(QVariantList bioFields READ bioFields NOTIFY narratorChanged)
    Q_PROPERTY(QString aboutText READ aboutText NOTIFY narratorChanged)
    Q_PROPERTY(QStringList countTexts READ countTexts NOTIFY narratorChanged)
    Q_PROPERTY(QVariantList teachers READ teachers NOTIFY narratorChanged)
    Q_PROPERTY(QVariantList students READ students NOTIFY narratorChanged)
    Q_PROPERTY(QVariantList filterChips READ filterChips NOTIFY filterChanged)
    Q_PROPERTY(int collectionFilter READ collectionFilter NOTIFY filterChanged)
    Q_PROPERTY(HadithListModel *hadiths READ hadiths CONSTANT)

public:
    static constexpr int kShownRelations = 20;

    using QObject::QObject;

    OrnathDatabase *database() const { return m_database; }
    void setDatabase(OrnathDatabase *database);
    QVariant narrator() const;
    void setNarrator(const QVariant &narrator);
    // The present biographical fields, in order: {label, value, valueHtml}.
    QVariantList bioFields() const;
    // Under the divider: the biography, else the grade text; empty for no divider.
    QString aboutText() const;
    QStringList countTexts() const;
    QVariantList teachers() const { return chips(m_teachers); }
    QVariantList students() const { return chips(m_students); }
    QList<NarratorRelation> allTeachers() const { return m_teachers; }
    // {label, collection (0 for all), selected}; a collection without hadiths has none.
    QVariantList filterChips() const;
    int collectionFilter() const { return int(m_filter.value_or(0)); }
    HadithListModel *hadiths() { return &m_hadiths; }

    // 0 for every collection, else 1, 2 or 3.
    Q_INVOKABLE void selectFilter(int collectionId);
    Q_INVOKABLE void _loadHadiths();
    Q_INVOKABLE QVariant narratorById(qint64 id) const;

signals:
    void narratorChanged();
    void filterChanged();
    void failed(const QString &message);

private:
    static QVariantList chips(const QList<NarratorRelation> &relations);

    QPointer<OrnathDatabase> m_database;
    std::optional<NarratorRecord> m_narrator;
    QList<NarratorRelation> m_teachers;
    QList<NarratorRelation> m_students;
    std::optional<qint64> m_filter;
    HadithListModel m_hadiths;
};

// The isnad tree page of one hadith: a Riyad al-Salihin hadith shows the tree of the
// Sahih hadith it points to, under that hadith's title.
class APP_EXPORT IsnadTreeScreenState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(OrnathDatabase *database READ database WRITE setDatabase NOTIFY loaded)
    Q_PROPERTY(QVariant hadith READ hadith WRITE setHadith NOTIFY loaded)
    Q_PROPERTY(QString title READ title NOTIFY loaded)
    Q_PROPERTY(QVariant tree READ tree NOTIFY loaded)
    Q_PROPERTY(QString hintText READ hintText NOTIFY loaded)

public:
    using QObject::QObject;

    OrnathDatabase *database() const { return m_database; }
    void setDatabase(OrnathDatabase *database);
    QVariant hadith() const { return QVariant::fromValue(m_hadith); }
    void setHadith(const QVariant &hadith);
    QString title() const { return m_title; }
    QVariant tree() const;
    QString hintText() const;

    Q_INVOKABLE void reload();
    Q_INVOKABLE QVariant narratorById(qint64 id) const;

signals:
    void loaded();
    void failed(const QString &message);

private:
    QPointer<OrnathDatabase> m_database;
    HadithRecord m_hadith;
    QString m_title;
    std::optional<IsnadTree> m_tree;
};
