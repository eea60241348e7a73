#include "settlements/settlement_report.h"
#include "platform/runtime/values/text.h"

#include <cmath>
#include <cstdlib>

#include "platform/db/connection.h"
#include "platform/db/result_channel.h"
#include "platform/runtime/report/report.h"
#include "platform/temba/request.h"
#include "platform/vorrun/messages.h"
#include "platform/vorrun/settings.h"

namespace qv::settlements {
namespace {

std::vector<std::vector<std::string>> query(const std::string& sql) {
    std::vector<std::vector<std::string>> out;
    std::unique_ptr<db::Cursor> cursor = db::currentConnection()->run(sql);
    while (cursor->next()) {
        std::vector<std::string> row;
        row.reserve(static_cast<std::size_t>(cursor->columnCount()));
        for (int i = 0; i < cursor->columnCount(); ++i) {
            row.push_back(cursor->text(i));
        }
        out.push_back(std::move(row));
    }
    return out;
}

// The rows of a lookup the letter survives without: a failure shows the driver's text.
std::vector<std::vector<std::string>> lookup(const std::string& sql) {
    try {
        return query(sql);
    } catch (const db::Error& error) {
        vorrun::MSG_OSTRZEZENIE(error.what());
        return {};
    }
}

}  // namespace

std::string trimmed(std::string_view text) {
    while (!text.empty() && text.front() == ' ') {
        text.remove_prefix(1);
    }
    return clipped(text);
}

std::string payerBlock(std::string_view kind, std::int64_t id, std::int64_t day) {
    std::string lines[3];
    const std::string key = std::to_string(id);
    if (kind == "k") {
        const auto found = lookup(
            "select nazwa_pelna,nazwa,kod_pocztowy,miejscowosc,ulica_lokal from kontrahent where "
            "id_kontrahenta=" +
            key);
        if (found.empty()) {
            return {};
        }
        const auto& k = found.front();
        lines[0] = clipped(k[0]).empty() ? k[1] : k[0];
        lines[1] = clipped(k[2]) + " " + clipped(k[3]);
        lines[2] = k[4];
    } else if (kind == "p") {
        const auto found =
            lookup("select imie_1,imie_2,nazwisko from pracownik where id_pracownika=" + key);
        if (found.empty()) {
            return {};
        }
        const auto& p = found.front();
        lines[0] = clipped(p[0]) + " " + clipped(p[1]) + " " + clipped(p[2]);
        const auto address = lookup(
            "select KOD_POCZTOWY,MIEJSCOWOSC,ULICA,NR_DOMU,NR_LOKALU from ADRESY_PRACOWNIKA where "
            "ID_PRACOWNIKA=" +
            key + " and DATA_OD<=" + std::to_string(day) + " order by data_od desc");
        if (address.empty()) {
            vorrun::MSG_OSTRZEZENIE(
                "Brak adresu lub data dokumentu jest wcześniejsza niż data zameldowania!");
            return clipped(lines[0]);
        }
        const auto& a = address.front();
        lines[1] = clipped(a[0]) + " " + clipped(a[1]);
        lines[2] = clipped(a[2]) + " " + clipped(a[3]);
        if (!clipped(a[4]).empty()) {
            lines[2] += '/';
            lines[2] += clipped(a[4]);
        }
    } else if (kind == "u") {
        const auto found = lookup(
            "select nazwa,kod_pocztowy,miejscowosc,ulica_lokal from urzedy where id_urzedu=" + key);
        if (found.empty()) {
            return {};
        }
        const auto& u = found.front();
        lines[0] = u[0];
        lines[1] = clipped(u[1]) + " " + clipped(u[2]);
        lines[2] = u[3];
    } else {
        return {};
    }
    return clipped(lines[0]) + "\r\n" + clipped(lines[1]) + "\r\n" + clipped(lines[2]);
}

BankLines bankLines(std::int64_t company, std::int64_t account) {
    BankLines lines;
    const std::string where = account > 0
                                  ? "r.id_rachunku=" + std::to_string(account)
                                  : "r.id_firmy=" + std::to_string(company) + " and r.domyslny=1";
    if (lookup("select 1 from firma where id_firmy=" + std::to_string(company)).empty()) {
        return lines;
    }
    const auto found = lookup(
        "select r.lk,r.numer_rachunku,b.nazwa,r.prefiks from rachunek_firmy r left outer join "
        "banki b on "
        "b.id_banku=r.id_banku where " +
        where + " order by r.id_rachunku");
    if (found.empty()) {
        return lines;
    }
    lines.found = true;
    lines.lk = clipped(found[0][0]);
    lines.numer = clipped(found[0][1]);
    lines.kontoBanku = lines.lk + " " + lines.numer;
    lines.nazwaBanku = clipped(found[0][2]);
    lines.prefiks = found[0][3];
    return lines;
}

std::vector<SettlementReport::Row> SettlementReport::rows(const std::string& sql) {
    try {
        return query(sql);
    } catch (const db::Error& error) {
        vorrun::MSG_OSTRZEZENIE(error.what());
        endRun(temba::RequestCancelled);
    }
}

std::string SettlementReport::first(const std::string& sql) {
    const std::vector<Row> found = rows(sql);
    return found.empty() || found.front().empty() ? std::string() : found.front().front();
}

void SettlementReport::showLogo(report::Report& report, const std::string& logoFile) {
    report::ControlRef picture = report.control("IMAGE1");
    if (clipped(logoFile).empty()) {
        picture.hide();
        return;
    }
    report.control("NAGLOWEKFIRMOWY").setAlign(report::Align::Right);
    picture.setFile(clipped(logoFile));
    picture.unhide();
    if (const std::optional<report::Rect> natural = picture.naturalSize()) {
        picture.setWidth(static_cast<std::int32_t>(natural->width * 5208LL / 6667));
        picture.setHeight(static_cast<std::int32_t>(natural->height * 5208LL / 6667));
    }
}

void SettlementReport::shadeBoxes(report::Report& report,
                                  std::initializer_list<std::string_view> boxes) {
    if (vorrun::POBIERZPARAMKONF("u", "DrukujTlo") == "Tak") {
        return;
    }
    for (std::string_view box : boxes) {
        report.control(box).setFill(report::kNoColour);
    }
}

}  // namespace qv::settlements
