-- The sales buffer: what the application reads out of the electronic cash registers.

-- One read-out of a register (ECR_NAZWA) of a company: DATA its day number, GODZINA its time in
-- hundredths of a second after midnight plus one (1 is midnight).
create table if not exists DRSPAR (
    ID_DRSPAR INTEGER PRIMARY KEY,
    ID_FIRMY INTEGER,
    ECR_NAZWA TEXT COLLATE TSQL,
    DATA INTEGER,
    GODZINA INTEGER
);

-- One sale line read in a read-out: ID_ARTYKULU the warehouse article it is linked to (0 or less
-- when it is linked to none), NAZWA_ARTYKULU and KOD_KRESKOWY as the register reported them,
-- ILOSC the quantity read (below 0 a return), KWOTA its gross amount, CENA_BRUTTO the gross unit
-- price and DO_ROZLICZENIA the quantity still to be settled against the stock.
create table if not exists POZYCJA_DRSPAR (
    ID_POZYCJI INTEGER PRIMARY KEY,
    ID_DRSPAR INTEGER,
    ID_ARTYKULU INTEGER,
    NAZWA_ARTYKULU TEXT COLLATE TSQL,
    ILOSC REAL,
    KWOTA REAL,
    CENA_BRUTTO REAL,
    DO_ROZLICZENIA REAL,
    KOD_KRESKOWY TEXT COLLATE TSQL
);
