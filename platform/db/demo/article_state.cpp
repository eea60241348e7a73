// The last step: what the stock and order reports read of an article, stated from the rows
// every earlier step wrote. Only empty values are filled, so the cases that state their own
// (production) keep them. No random draws; new ids only for the base units it adds.
//
// - ID_MAGAZYNU: the company's first warehouse, where WIDOK_ARTYKUL stands the article;
// - RODZAJ: the kind in words, as WIDOK_ARTYKUL gives it ('U' is 'Usługa');
// - STAN: receipts less issues in that warehouse (below 0 where the main stream issued there
//   more than it received there); ILOSC_EDYTOWANA 0;
// - ZAREZERWOWANO: the quantities reserved on customers' orders of its warehouse in the normal
//   registration mode;
// - ID_JEDNOSTKI: the company's base unit (no ID_ARTYKULU, one to one) of the article's unit
//   text, added where the company has none;
// - an order position's VAT rate from its VAT code, and a company's default account (its first
//   account in złoty marked as default).

#include <string>
#include <vector>

#include "platform/db/demo/bulk_insert.h"
#include "platform/db/demo/generator_parts.h"

namespace qv::db::demo {
namespace {

void addMissingBaseUnits(Run& run) {
    struct Missing {
        std::string company;
        std::string unit;
    };
    std::vector<Missing> missing;
    auto cursor = run.db.run(
        "select distinct a.ID_FIRMY, a.JEDNOSTKA from ARTYKUL a where a.ID_JEDNOSTKI is null "
        "and isnull(a.JEDNOSTKA, '') <> '' and not exists (select 1 from JEDNOSTKA j where "
        "j.ID_FIRMY = a.ID_FIRMY and j.SKROT = a.JEDNOSTKA and j.ID_ARTYKULU is null and "
        "j.PRZELICZNIK = 1) order by a.ID_FIRMY, a.JEDNOSTKA");
    while (cursor->next()) {
        missing.push_back({cursor->text(0), cursor->text(1)});
    }
    BulkInsert units(run.db, "JEDNOSTKA", {"ID_JEDNOSTKI", "ID_FIRMY", "SKROT", "PRZELICZNIK"});
    for (const Missing& m : missing) {
        units.row(run.newId(), std::stoll(m.company), m.unit, 1.0);
    }
}

}  // namespace

void settleArticleState(Run& run) {
    run.db.executeNative(
        "update ARTYKUL set ID_MAGAZYNU = (select min(m.ID_MAGAZYNU) from MAGAZYN m where "
        "m.ID_FIRMY = ARTYKUL.ID_FIRMY) where ID_MAGAZYNU is null");
    run.db.executeNative(
        "update ARTYKUL set RODZAJ = case RODZAJ_ARTYKULU when 'T' then 'Towar' when 'U' then "
        "'Usługa' when 'O' then 'Opakowanie' when 'P' then 'Produkt' when 'M' then 'Materiał' "
        "else RODZAJ_ARTYKULU end where RODZAJ is null");
    // Each sum is made once, grouped, rounded to the four places of a quantity (the positions'
    // quantities are binary fractions) and set where the article's value is empty; an article
    // without rows then gets 0.
    run.db.executeNative(
        "update ARTYKUL set STAN = s.ILOSC from (select p.ID_ARTYKULU, p.ID_MAGAZYNU, "
        "round(sum(" +
        kStockChange +
        "), 4) as ILOSC "
        "from "
        "POZYCJA_DOKUMENTU_MAGAZYNOWEGO p group by p.ID_ARTYKULU, p.ID_MAGAZYNU) s where "
        "ARTYKUL.STAN is null and s.ID_ARTYKULU = ARTYKUL.ID_ARTYKULU and s.ID_MAGAZYNU = "
        "ARTYKUL.ID_MAGAZYNU");
    run.db.executeNative("update ARTYKUL set STAN = 0 where STAN is null");
    run.db.executeNative(
        "update ARTYKUL set ZAREZERWOWANO = s.ILOSC from (select p.ID_ARTYKULU, z.ID_MAGAZYNU, "
        "round(sum(p.ZAREZERWOWANO), 4) as ILOSC from POZYCJA_ZAMOWIENIA p inner join ZAMOWIENIE z "
        "on "
        "(z.ID_ZAMOWIENIA = p.ID_ZAMOWIENIA) where p.TYP = 1 and p.TRYBREJESTRACJI = 0 group by "
        "p.ID_ARTYKULU, z.ID_MAGAZYNU) s where ARTYKUL.ZAREZERWOWANO is null and s.ID_ARTYKULU = "
        "ARTYKUL.ID_ARTYKULU and s.ID_MAGAZYNU = ARTYKUL.ID_MAGAZYNU");
    run.db.executeNative("update ARTYKUL set ZAREZERWOWANO = 0 where ZAREZERWOWANO is null");
    run.db.executeNative("update ARTYKUL set ILOSC_EDYTOWANA = 0 where ILOSC_EDYTOWANA is null");
    addMissingBaseUnits(run);
    run.db.executeNative(
        "update ARTYKUL set ID_JEDNOSTKI = (select min(j.ID_JEDNOSTKI) from JEDNOSTKA j where "
        "j.ID_FIRMY = ARTYKUL.ID_FIRMY and j.SKROT = ARTYKUL.JEDNOSTKA and j.ID_ARTYKULU is null "
        "and j.PRZELICZNIK = 1) where ID_JEDNOSTKI is null");
    run.db.executeNative(
        "update POZYCJA_ZAMOWIENIA set VAT = (select s.STAWKA from STAWKA_VAT s where s.KOD_VAT "
        "= POZYCJA_ZAMOWIENIA.KOD_VAT) where VAT is null");
    run.db.executeNative(
        "update FIRMA set ID_RACHUNKU = (select min(r.ID_RACHUNKU) from RACHUNEK_FIRMY r where "
        "r.ID_FIRMY = FIRMA.ID_FIRMY and r.DOMYSLNY = 1 and r.SYM_WALUTY = 'PLN') where "
        "ID_RACHUNKU is null");
}

}  // namespace qv::db::demo
