// The services a report's body calls: statements read whole with a failure policy, the logo,
// the shaded boxes, the payer's address block and the company's bank lines.

#include <memory>

#include "framework/report/report_procedure.h"
#include "platform/db/connection.h"
#include "platform/db/result_channel.h"
#include "platform/runtime/report/report.h"
#include "platform/runtime/values/text.h"
#include "platform/temba/record_buffers.h"
#include "platform/temba/request.h"
#include "platform/vorrun/messages.h"
#include "platform/vorrun/settings.h"

namespace qv::framework {
std::vector<ReportProcedure::Row> ReportProcedure::statementRows(const std::string& sql,
                                                                 OnFailure onFailure) {
    std::vector<Row> out;
    try {
        std::unique_ptr<db::Cursor> cursor = db::currentConnection()->run(sql);
        while (cursor->next()) {
            Row row;
            row.reserve(static_cast<std::size_t>(cursor->columnCount()));
            for (int i = 0; i < cursor->columnCount(); ++i) {
                row.push_back(cursor->text(i));
            }
            out.push_back(std::move(row));
        }
    } catch (const db::Error& error) {
        vorrun::MSG_OSTRZEZENIE(error.what());
        if (onFailure == OnFailure::EndRun) {
            endRun(temba::RequestCancelled);
        }
        out.clear();
    }
    return out;
}

std::string ReportProcedure::firstValue(const std::string& sql, OnFailure onFailure) {
    const std::vector<Row> found = statementRows(sql, onFailure);
    return found.empty() || found.front().empty() ? std::string() : found.front().front();
}

bool ReportProcedure::fetchCompany(std::int64_t id, OnFailure onFailure) {
    if (temba::fetchFirma(static_cast<double>(id))) {
        return true;
    }
    if (!temba::lastFetchError().empty()) {
        vorrun::MSG_OSTRZEZENIE(temba::lastFetchError());
        if (onFailure == OnFailure::EndRun) {
            endRun(temba::RequestCancelled);
        }
    }
    return false;
}

std::string ReportProcedure::companyName(std::int64_t id, OnFailure onFailure) {
    return fetchCompany(id, onFailure) ? temba::firma().NAZWA : std::string();
}

std::string ReportProcedure::companyFullName(std::int64_t id, OnFailure onFailure) {
    if (!fetchCompany(id, onFailure)) {
        return {};
    }
    const temba::FIRMA& company = temba::firma();
    return clipped(company.NAZWA_PELNA).empty() ? company.NAZWA : company.NAZWA_PELNA;
}

void ReportProcedure::showLogo(report::Report& report, std::string_view logoFile,
                               std::string_view image, std::string_view header) {
    report::ControlRef picture = report.control(image);
    const std::string file = clipped(logoFile);
    if (file.empty()) {
        picture.hide();
        return;
    }
    if (!header.empty()) {
        report.control(header).setAlign(report::Align::Right);
    }
    picture.setFile(file);
    picture.unhide();
    if (const std::optional<report::Rect> natural = picture.naturalSize()) {
        picture.setWidth(static_cast<std::int32_t>(natural->width * 5208LL / 6667));
        picture.setHeight(static_cast<std::int32_t>(natural->height * 5208LL / 6667));
    }
}

void ReportProcedure::shadeBoxes(report::Report& report,
                                 std::initializer_list<std::string_view> boxes) {
    shadeBoxes(report, std::span<const std::string_view>(boxes.begin(), boxes.size()));
}

void ReportProcedure::shadeBoxes(report::Report& report, std::span<const std::string_view> boxes) {
    if (clipped(vorrun::POBIERZPARAMKONF("u", "DrukujTlo")) == "Tak") {
        return;
    }
    for (std::string_view box : boxes) {
        if (report.hasControl(box)) {
            report.control(box).setFill(report::kNoColour);
        }
    }
}

std::optional<AddressLines> ReportProcedure::contractorLines(std::int64_t id, OnFailure onFailure) {
    const auto found = statementRows(
        "select nazwa_pelna,nazwa,kod_pocztowy,miejscowosc,ulica_lokal from kontrahent where "
        "id_kontrahenta=" +
            std::to_string(id),
        onFailure);
    if (found.empty()) {
        return std::nullopt;
    }
    const Row& k = found.front();
    return AddressLines{clipped(k[0]).empty() ? k[1] : k[0], clipped(k[2]) + " " + clipped(k[3]),
                        k[4]};
}

std::optional<AddressLines> ReportProcedure::taxOfficeLines(std::int64_t id, OnFailure onFailure) {
    const auto found = statementRows(
        "select nazwa,kod_pocztowy,miejscowosc,ulica_lokal from urzedy where id_urzedu=" +
            std::to_string(id),
        onFailure);
    if (found.empty()) {
        return std::nullopt;
    }
    const Row& u = found.front();
    return AddressLines{u[0], clipped(u[1]) + " " + clipped(u[2]), u[3]};
}

std::optional<std::array<std::string, 2>> ReportProcedure::employeeAddressLines(
    std::int64_t id, std::int64_t day, OnFailure onFailure) {
    const auto address = statementRows(
        "select KOD_POCZTOWY,MIEJSCOWOSC,ULICA,NR_DOMU,NR_LOKALU from ADRESY_PRACOWNIKA where "
        "ID_PRACOWNIKA=" +
            std::to_string(id) + " and DATA_OD<=" + std::to_string(day) + " order by data_od desc",
        onFailure);
    if (address.empty()) {
        vorrun::MSG_OSTRZEZENIE(
            "Brak adresu lub data dokumentu jest wcześniejsza niż data zameldowania!");
        return std::nullopt;
    }
    const Row& a = address.front();
    std::string street = clipped(a[2]) + " " + clipped(a[3]);
    if (!clipped(a[4]).empty()) {
        street += '/';
        street += clipped(a[4]);
    }
    return std::array<std::string, 2>{clipped(a[0]) + " " + clipped(a[1]), street};
}

std::string ReportProcedure::joinedLines(const AddressLines& lines) {
    return clipped(lines[0]) + "\r\n" + clipped(lines[1]) + "\r\n" + clipped(lines[2]);
}

std::string ReportProcedure::payerBlock(std::string_view kind, std::int64_t id, std::int64_t day) {
    std::optional<AddressLines> lines;
    if (kind == "k") {
        lines = contractorLines(id, OnFailure::WarnEmpty);
    } else if (kind == "u") {
        lines = taxOfficeLines(id, OnFailure::WarnEmpty);
    } else if (kind == "p") {
        const std::string key = std::to_string(id);
        const auto found =
            statementRows("select imie_1,imie_2,nazwisko from pracownik where id_pracownika=" + key,
                          OnFailure::WarnEmpty);
        if (found.empty()) {
            return {};
        }
        const Row& p = found.front();
        const std::string names = clipped(p[0]) + " " + clipped(p[1]) + " " + clipped(p[2]);
        const auto address = employeeAddressLines(id, day, OnFailure::WarnEmpty);
        if (!address) {
            return clipped(names);
        }
        lines = AddressLines{names, (*address)[0], (*address)[1]};
    }
    return lines ? joinedLines(*lines) : std::string();
}

BankLines ReportProcedure::companyBankLines(std::int64_t company, std::int64_t account) {
    BankLines lines;
    const std::string where = account > 0
                                  ? "r.id_rachunku=" + std::to_string(account)
                                  : "r.id_firmy=" + std::to_string(company) + " and r.domyslny=1";
    if (statementRows("select 1 from firma where id_firmy=" + std::to_string(company),
                      OnFailure::WarnEmpty)
            .empty()) {
        return lines;
    }
    const auto found = statementRows(
        "select r.lk,r.numer_rachunku,b.nazwa,r.prefiks from rachunek_firmy r left outer join "
        "banki b on b.id_banku=r.id_banku where " +
            where + " order by r.id_rachunku",
        OnFailure::WarnEmpty);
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

}  // namespace qv::framework
