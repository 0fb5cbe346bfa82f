-- The packaged database. The app opens it read-only and reads exactly these tables.
-- Full-text tables are contentless: the app joins on their rowid and never reads
-- their columns. Their text is stored normalised (no marks, folded letter variants,
-- Arabic letters and ASCII digits only, one space between words).

CREATE TABLE collections (
    id                 INTEGER PRIMARY KEY,
    slug               TEXT    NOT NULL UNIQUE,
    title_ar           TEXT    NOT NULL,
    author_ar          TEXT    NOT NULL,
    author_death_hijri INTEGER,
    has_full_isnad     INTEGER NOT NULL,
    hadith_count       INTEGER NOT NULL,
    book_count         INTEGER NOT NULL
);

CREATE TABLE books (
    id                  INTEGER PRIMARY KEY,
    collection_id       INTEGER NOT NULL REFERENCES collections(id),
    book_number         INTEGER NOT NULL,
    title_ar            TEXT    NOT NULL,
    hadith_count        INTEGER NOT NULL,
    first_hadith_number TEXT,
    last_hadith_number  TEXT
);
CREATE INDEX books_by_collection ON books(collection_id, book_number);

CREATE TABLE hadiths (
    id                     INTEGER PRIMARY KEY,
    collection_id          INTEGER NOT NULL REFERENCES collections(id),
    book_id                INTEGER NOT NULL REFERENCES books(id),
    hadith_number          TEXT    NOT NULL,
    hadith_order           INTEGER NOT NULL,
    sanad_ar               TEXT    NOT NULL,
    matn_ar                TEXT    NOT NULL,
    has_tashkil            INTEGER NOT NULL,
    primary_companion_id   INTEGER REFERENCES narrators(id),
    source_citation_ar     TEXT,
    linked_sahih_hadith_id INTEGER REFERENCES hadiths(id)
);
CREATE INDEX hadiths_by_book ON hadiths(book_id, hadith_order);
CREATE INDEX hadiths_by_number ON hadiths(collection_id, hadith_number);
CREATE INDEX hadiths_by_order ON hadiths(collection_id, hadith_order);

-- matn first (weighted ten times by the search), sanad second. The prefix indexes
-- keep a two- or three-letter word beginning from merging thousands of words.
CREATE VIRTUAL TABLE hadiths_fts USING fts5(
    matn, sanad, content = '', tokenize = 'unicode61 remove_diacritics 0', prefix = '2 3'
);

-- The same two texts with every word followed by its forms without attached
-- particles (و ف ب ل ك, وال فال بال كال لل): the search's last attempt, so that
-- "الكلمة" finds "والكلمة".
CREATE VIRTUAL TABLE hadiths_clitic_fts USING fts5(
    matn, sanad, content = '', tokenize = 'unicode61 remove_diacritics 0', prefix = '2 3'
);

CREATE TABLE narrators (
    id                   INTEGER PRIMARY KEY,
    external_id          TEXT    NOT NULL,
    name_ar              TEXT    NOT NULL,
    display_name_ar      TEXT    NOT NULL,
    shuhra_ar            TEXT,
    kunya_ar             TEXT,
    nasab_ar             TEXT,
    laqab_ar             TEXT,
    tabaqa_ar            TEXT,
    tabaqa_rank          INTEGER,
    birth_hijri          TEXT,
    death_hijri          TEXT,
    death_hijri_num      INTEGER,
    city_ar              TEXT,
    grade_ar             TEXT,
    grade_tier           TEXT    NOT NULL,
    bio_ar               TEXT,
    hadith_count_total   INTEGER NOT NULL DEFAULT 0,
    hadith_count_bukhari INTEGER NOT NULL DEFAULT 0,
    hadith_count_muslim  INTEGER NOT NULL DEFAULT 0,
    hadith_count_riyad   INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX narrators_by_count ON narrators(hadith_count_total DESC, id);
CREATE INDEX narrators_by_tier ON narrators(grade_tier, hadith_count_total DESC, id);

-- Every name a reader may type for a narrator, normalised, in one column. The two- and
-- three-letter prefixes are indexed: the first keystrokes (ال، اب) match most names.
CREATE VIRTUAL TABLE narrators_fts USING fts5(
    names, content = '', tokenize = 'unicode61 remove_diacritics 0',
    prefix = '2 3'
);

CREATE TABLE narrator_hadiths (
    narrator_id   INTEGER NOT NULL REFERENCES narrators(id),
    hadith_id     INTEGER NOT NULL REFERENCES hadiths(id),
    collection_id INTEGER NOT NULL,
    role          TEXT
);
CREATE INDEX narrator_hadiths_by_narrator ON narrator_hadiths(narrator_id, collection_id);

CREATE TABLE isnad_edges (
    teacher_id       INTEGER NOT NULL REFERENCES narrators(id),
    student_id       INTEGER NOT NULL REFERENCES narrators(id),
    occurrence_count INTEGER NOT NULL
);
CREATE INDEX isnad_edges_by_teacher ON isnad_edges(teacher_id);
CREATE INDEX isnad_edges_by_student ON isnad_edges(student_id);

CREATE TABLE hadith_isnad_trees (
    hadith_id   INTEGER PRIMARY KEY REFERENCES hadiths(id),
    node_count  INTEGER NOT NULL,
    chain_count INTEGER NOT NULL,
    max_depth   INTEGER NOT NULL,
    tree_json   TEXT    NOT NULL
);

CREATE TABLE dictionaries (
    id                 INTEGER PRIMARY KEY,
    slug               TEXT    NOT NULL UNIQUE,
    title_ar           TEXT    NOT NULL,
    author_ar          TEXT    NOT NULL,
    author_death_hijri INTEGER,
    description_ar     TEXT    NOT NULL,
    entry_count        INTEGER NOT NULL
);

CREATE TABLE dictionary_entries (
    id            INTEGER PRIMARY KEY,
    dictionary_id INTEGER NOT NULL REFERENCES dictionaries(id),
    letter_ar     TEXT    NOT NULL,
    headword_ar   TEXT    NOT NULL,
    root_ar       TEXT,
    definition_ar TEXT    NOT NULL,
    entry_order   INTEGER NOT NULL
);
CREATE INDEX dictionary_entries_by_letter ON dictionary_entries(letter_ar, dictionary_id, entry_order);
CREATE INDEX dictionary_entries_by_dictionary ON dictionary_entries(dictionary_id, letter_ar, entry_order);

-- headword, root, definition: weighted 15, 12 and 1 by the lexicon search.
CREATE VIRTUAL TABLE dictionary_fts USING fts5(
    headword, root, definition, content = '', tokenize = 'unicode61 remove_diacritics 0',
    prefix = '2 3'
);

-- Where the data comes from: one row per source text.
CREATE TABLE sources (
    id          INTEGER PRIMARY KEY,
    name        TEXT NOT NULL,
    work_ar     TEXT NOT NULL,
    edition     TEXT NOT NULL,
    provenance  TEXT NOT NULL,
    licence     TEXT NOT NULL,
    used_for    TEXT NOT NULL
);
