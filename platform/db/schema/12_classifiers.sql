-- The shared run-time library's classifier storage: the classifier columns of each object
-- kind and the classifier values of each record. (Its variant parameters, configuration values,
-- window settings and rights live with the users and reports.)

-- Classifier columns of an object kind ("Kontrahent", "Dokument_handlowy" ...), 1 to 10.
create table if not exists KLASYFIKATOR_KOLUMNA (
    RODZAJ TEXT COLLATE TSQL NOT NULL,
    NR INTEGER NOT NULL,
    NAZWA TEXT COLLATE TSQL,
    UZYWANY INTEGER NOT NULL DEFAULT 1,
    PRIMARY KEY (RODZAJ, NR)
);

-- The classifier values of one record of an object kind.
create table if not exists KLASYFIKATOR_WARTOSC (
    RODZAJ TEXT COLLATE TSQL NOT NULL,
    ID INTEGER NOT NULL,
    NR INTEGER NOT NULL,
    WARTOSC TEXT COLLATE TSQL,
    PRIMARY KEY (RODZAJ, ID, NR)
);
