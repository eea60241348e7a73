// The preparation and heading the two statements of returns share.

#include "analyses/zwroty_run.h"

#include "platform/runtime/values/dates.h"
#include "platform/temba/fixed_text.h"
#include "platform/temba/request.h"

namespace qv::analyses {

// Needs v_ already read, and must run before setHeading, which prints the texts stored here. The
// caller picks the dates and the statement builder; a dataDo of 0 leaves the range open.
void ZwrotyReport::prepareStatement(std::int32_t dataOd, std::int32_t dataDo, Statement statement) {
    keptMailGlobals_.emplace();
    const auto& params = temba::parametryRaportu();
    ZwrotyQuery query;
    query.pomijajUslugi = v_.PomijajUslugi;
    query.drukujIndeks = v_.DrukujIndeks;
    query.dataOd = dataOd;
    query.dataDo = dataDo;
    query.articles =
        zwrotyArticles(params.KONTEKST.str(), params.FILTR.str(), params.FILTRSQL.str(),
                       params.ORDER.str(), temba::glo().ID_MAGAZYNU);
    query.accessFilter = warehouseAccessFilter();
    // The note tells the reader that the rows are restricted; without a filter uwagi_ is left
    // untouched.
    if (!query.accessFilter.empty()) {
        uwagi_ = std::string(kAccessNoteLabel) + " " + std::string(kAccessNote);
    }
    sql_ = statement(query);
    // The cuts of 50 and 100 equal the @s50 and @s100 pictures of the controls.
    nfirmy_ = temba::cutString(companyHeadingName(), 50);
    nmagazynu_ = temba::cutString(headingName("select nazwa from magazyn where id_magazynu=" +
                                              std::to_string(temba::glo().ID_MAGAZYNU)),
                                  50);
    stopka_ = temba::cutString(footerText(), 100);
}

void ZwrotyReport::setHeading(report::Report& r, const std::string& zakresOpis) {
    shadeBoxes(r, {"BOX1:2", "BOX3:2"});
    // The total is hidden along with the price and value, since it alone would disclose purchase
    // figures. The sums are still computed, only not shown.
    if (!purchaseValuesAllowed()) {
        for (const char* use : {"R_Z_CENA", "R_Z_WARTOSC", "S_Z_WARTOSC"}) {
            r.control(use).hide();
        }
    }
    r.set("NFIRMY", nfirmy_);
    r.set("NMAGAZYNU", nmagazynu_);
    r.set("UWAGI", uwagi_);
    r.set("DATAWYDRUKU", static_cast<std::int64_t>(today()));
    r.set("GLO:ZAKRESOPIS", zakresOpis);
    r.set("STOPKA", stopka_);
}

}  // namespace qv::analyses
