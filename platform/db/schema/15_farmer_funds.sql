-- Agricultural promotion funds and what VAT-RR purchases from flat-rate farmers withhold for them.

-- The funds; STAWKA is the deduction in percent of the net value of the produce bought.
create table if not exists FUNDUSZ_PROMOCJI_ART_ROLNYCH (
    ID_FPROM INTEGER PRIMARY KEY,
    NAZWA TEXT COLLATE TSQL,
    STAWKA REAL
);

-- One row per VAT-RR document and fund: the net value the deduction is reckoned from and the
-- deduction itself, in złoty.
create table if not exists INTER_DOKH_FUNDUSZ_RR (
    ID_DOKUMENTU_HANDLOWEGO INTEGER,
    ID_FPROM INTEGER,
    WARTOSC_ODNIESIENIA REAL,
    WARTOSC_POTRACENIA REAL,
    PRIMARY KEY (ID_DOKUMENTU_HANDLOWEGO, ID_FPROM)
);

-- A document's deductions with the fund's name, as the VAT-RR printouts read them.
create view if not exists POTRACENIA_NA_FUNDUSZE_PR_ART_ROL_V as
    select i.ID_DOKUMENTU_HANDLOWEGO, i.ID_FPROM, f.NAZWA, i.WARTOSC_POTRACENIA,
           i.WARTOSC_ODNIESIENIA
    from INTER_DOKH_FUNDUSZ_RR i
    inner join FUNDUSZ_PROMOCJI_ART_ROLNYCH f on (f.ID_FPROM = i.ID_FPROM);
