#include "settlements/Umlageschluessel.h"

#include "core/datamod/TDM_2.h"
#include "core/db/Dataset.h"
#include "core/db/UnitOfWork.h"
#include "masterdata/Anteile.h"

#include <algorithm>

namespace domv::Umlageschluessel {

const QString kMsgKeinZaehler = QStringLiteral("Bitte klicken Sie mindestens einen oder mehrere Zähler an.");

QStringList verteilungen()
{
    return {QStringLiteral("Anteiliger Schlüssel"), QStringLiteral("x Tage"), QStringLiteral("Festbetrag")};
}

QString zaehlerBeschriftung(int j, const QString& name, const QString& einheit)
{
    return QStringLiteral("Z") + QString::number(j) + QStringLiteral(": ") + name.trimmed() + QStringLiteral(" (") + einheit.trimmed()
        + QStringLiteral(")");
}

QString listenTitel(bool vorlage, int nummer)
{
    return vorlage ? QStringLiteral("Umlageschlüssel Musterkontenrahmen") : QStringLiteral("Umlageschlüssel Haus ") + QString::number(nummer);
}

QString berichtTyp(bool bewohner)
{
    return bewohner ? QStringLiteral("TUschluDlgB") : QStringLiteral("EUschluDlg");
}

bool nurNameAenderbar(int nr)
{
    return Anteile::istPersonenSchluessel(nr);
}

std::optional<Werte> auswerten(const Eingabe& e)
{
    Werte w;
    // A stored meter key whose box is cleared becomes one of the plain kinds.
    w.art = std::clamp(e.verteilung, 0, 2) + 1;
    if (!e.nachZaehlern)
        return w;
    for (int j = 1; j <= 16; ++j)
        if (e.zaehler[size_t(j)])
            w.zsumme |= 1 << (j - 1);
    if (w.zsumme == 0)
        return std::nullopt;
    w.art = 4;
    w.zaehler = true;
    return w;
}

std::array<bool, 17> zaehlerAusMaske(int zsumme)
{
    std::array<bool, 17> z{};
    for (int j = 1; j <= 16; ++j)
        z[size_t(j)] = (zsumme & (1 << (j - 1))) != 0;
    return z;
}

void tabelleOeffnen(Dataset& ds, bool vorlage, int nummer)
{
    ds.close();
    const QString tabelle = ds.table().isEmpty() ? QStringLiteral("BUSCHLU") : ds.table();
    ds.setSelectSql(QStringLiteral("select * from ") + tabelle
                    + (vorlage ? QStringLiteral(" where MKRNR=:NUMMER") : QStringLiteral(" where ONR=:NUMMER")) + QStringLiteral("\norder by NR"));
    ds.clearParams();
    ds.setParam(QStringLiteral("NUMMER"), nummer);
    ds.open();
}

namespace {

void festschreiben(Dataset& ds)
{
    UnitOfWork uow(ds.database());
    ds.post();
    uow.commit();
}

}

void speichern(Dataset& ds, const QString& bezeichnung, const QString& einheit, const Werte& w)
{
    if (!ds.isEditing())
        ds.edit();
    ds.setValue(QStringLiteral("BEZ"), bezeichnung.left(15));
    ds.setValue(QStringLiteral("EINHEIT"), einheit.left(5));
    ds.setValue(QStringLiteral("ZSUMME"), w.zsumme);
    ds.setValue(QStringLiteral("ZAEHLER"), w.zaehler ? QStringLiteral("J") : QStringLiteral("N"));
    ds.setValue(QStringLiteral("ART"), w.art);
    festschreiben(ds);
}

void umbenennen(Dataset& ds, const QString& bezeichnung)
{
    if (!ds.isEditing())
        ds.edit();
    ds.setValue(QStringLiteral("BEZ"), bezeichnung.left(15));
    festschreiben(ds);
}

report::ReportRows berichtZeilen(const Dataset& ds)
{
    report::ReportRows rows({QStringLiteral("NR"), QStringLiteral("BEZ"), QStringLiteral("EINHEIT"), QStringLiteral("ART"), QStringLiteral("ZAEHLER")});
    for (int r = 0; r < ds.recordCount(); ++r)
        rows.append({ds.value(r, QStringLiteral("NR")), ds.value(r, QStringLiteral("BEZ")).toString().trimmed(),
                     ds.value(r, QStringLiteral("EINHEIT")).toString().trimmed(), TDM_2::UschluArtText(ds.value(r, QStringLiteral("ART"))),
                     TDM_2::ZaehlerText(ds.value(r, QStringLiteral("ZAEHLER")), ds.value(r, QStringLiteral("ZSUMME")))});
    return rows;
}

}
