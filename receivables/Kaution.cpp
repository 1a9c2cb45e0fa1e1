#include "receivables/Kaution.h"

#include "core/DisplayFormat.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/TVarsRoutines.h"
#include "core/db/Database.h"
#include "core/db/Dataset.h"
#include "core/db/UnitOfWork.h"
#include "receivables/ManuelleSollstellung.h"

namespace domv {

const QString Kaution::kMsgKeineZahlung = QStringLiteral("Geben Sie bitte mindestens eine Kautionszahlung ein (Schalter \"Neu\").");
const QString Kaution::kMsgKeineOption = QStringLiteral("Bitte mindestens eine Option anklicken.");
const QString Kaution::kMsgOhneBank = QStringLiteral(
    "Die Überweisungen konnte wegen fehlender oder unvollständiger Bankverbindung nicht erstellt werden. Gehen Sie zuerst in "
    "Register Verwaltung -> Gruppe Wohnung -> Schalter Daten oder Register Verwaltung -> Gruppe Wohnung -> Ausgezogene Bew. die "
    "Bankverbindung vollständig ein.");
const QString Kaution::kTextRueckzahlung = QStringLiteral("Rückzahlung Kaution");
const QString Kaution::kZweckRueckzahlung = QStringLiteral("Rueckzahlung Kaution");
const QString Kaution::kFrageMahnen =
    QStringLiteral("Zum Drucken von Mahnungen wird in die Ansicht \"Offen\" gewechselt. Fortfahren?");

QString Kaution::betragText(double betrag, const QString& geldsymbol)
{
    return formatFloat(QStringLiteral("#,##0.00 "), betrag) + geldsymbol;
}

QString Kaution::ueberweisungErstellt(double betrag, const QString& geldsymbol)
{
    return QStringLiteral("Die Überweisung über ") + betragText(betrag, geldsymbol)
        + QStringLiteral(" wurde erstellt und in die Überweisungsliste aufgenommen (in Register Buchhaltung -> Überweisungen).");
}

QString Kaution::loeschenFrage(const QString& text)
{
    return QStringLiteral("Eintrag \"") + text + QStringLiteral("\" wirklich löschen?");
}

bool Kaution::datumLeer(const QVariant& datum)
{
    return datum.isNull() || !datum.toDate().isValid() || datum.toDate() == QDate(1899, 12, 30);
}

Kaution::Salden Kaution::salden(Dataset& buchungen)
{
    Salden s;
    if (!buchungen.isOpen())
        return s;
    buchungen.fetchAll();
    // Summed in cents, so that many entries add up to the stored amounts exactly.
    qint64 einbezahlt = 0, stand = 0;
    for (int r = 0; r < buchungen.recordCount(); ++r) {
        const qint64 cent = qRound64(buchungen.value(r, QStringLiteral("BETRAG")).toDouble() * 100.0);
        stand += cent;
        if (buchungen.value(r, QStringLiteral("EINZAHLUNG")).toString().trimmed() == QLatin1String("J"))
            einbezahlt += cent;
    }
    s.einbezahlt = double(einbezahlt) / 100.0;
    s.stand = double(stand) / 100.0;
    return s;
}

void Kaution::eintragAnfuegen(Dataset& buchungen, int onr, int knr, QDate heute)
{
    if (!heute.isValid())
        heute = QDate::currentDate();
    const qint64 nr = buchungen.database().genId(QStringLiteral("BUCHKAUT_NR_GEN"), 1);
    buchungen.append();
    buchungen.setValue(QStringLiteral("NR"), nr);
    buchungen.setValue(QStringLiteral("DATUM"), heute);
    buchungen.setValue(QStringLiteral("ONR"), onr);
    buchungen.setValue(QStringLiteral("KNR"), knr);
    buchungen.setValue(QStringLiteral("EINZAHLUNG"), QStringLiteral("N"));
    buchungen.setValue(QStringLiteral("BETRAG"), 0.0);
}

void Kaution::eintragSpeichern(Dataset& buchungen)
{
    UnitOfWork uow(buchungen.database());
    buchungen.post();
    uow.commit();
}

void Kaution::eintragLoeschen(Dataset& buchungen)
{
    UnitOfWork uow(buchungen.database());
    buchungen.remove();
    uow.commit();
}

bool Kaution::rueckzahlungUeberweisen(Database& db, int onr, int knr, double betrag)
{
    // A house without paying bank account cannot pay either; the same message.
    if (ManuelleSollstellung::zahlerBank(db, onr, knr) < 0)
        return false;
    UnitOfWork uow(db);
    if (!TVarsRoutines::AuftragAnlegen(onr, knr, betrag, kZweckRueckzahlung, 0, db))
        return false;
    uow.commit();
    return true;
}

bool Kaution::abrechnen(Database& db, int onr, int knr, double betrag, const Abrechnungswahl& wahl,
                        const std::function<void()>& drucken, QDate heute)
{
    if (!wahl.drucken && !wahl.ueberweisen && !wahl.eintragen) {
        MsgDlg(kMsgKeineOption, MsgKind::Information);
        return false;
    }
    if (!heute.isValid())
        heute = QDate::currentDate();
    if (wahl.drucken && drucken)
        drucken();
    if (wahl.ueberweisen) {
        const QString symbol = Vars ? Vars->Geldsymbol : QString();
        if (rueckzahlungUeberweisen(db, onr, knr, betrag))
            MsgDlg(ueberweisungErstellt(betrag, symbol), MsgKind::Information);
        else
            MsgDlg(kMsgOhneBank, MsgKind::Warning);
    }
    if (wahl.eintragen) {
        UnitOfWork uow(db);
        db.execute(QStringLiteral("insert into BUCHKAUT (NR, ONR, KNR, DATUM, TEXT, BETRAG, EINZAHLUNG) "
                                  "values (:NR, :ONR, :KNR, :DATUM, :TEXT, :BETRAG, 'N')"),
                   {{QStringLiteral("NR"), db.genId(QStringLiteral("BUCHKAUT_NR_GEN"), 1)},
                    {QStringLiteral("ONR"), onr},
                    {QStringLiteral("KNR"), knr},
                    {QStringLiteral("DATUM"), heute},
                    {QStringLiteral("TEXT"), kTextRueckzahlung},
                    {QStringLiteral("BETRAG"), -betrag}});
        uow.commit();
    }
    return true;
}

QString Kaution::listenSql(int filter)
{
    QString sql = QStringLiteral("select * from KAUTIONSLIST(:IONRVON, :IONRBIS, :IABGERECHNET, :DTVON, :DTBIS, :BEWSTATUS) "
                                 "where VEREINBART<>0");
    if (filter == Offen)
        sql += QStringLiteral(" and Offen<0");
    return sql + QStringLiteral(" order by ONR, KNR");
}

void Kaution::listenParameter(Dataset& liste, const Listenfilter& f)
{
    liste.setSelectSql(listenSql(f.filter));
    liste.clearParams();
    liste.setParam(QStringLiteral("IONRVON"), f.haus < 0 ? 1 : f.haus);
    liste.setParam(QStringLiteral("IONRBIS"), f.haus < 0 ? 999 : f.haus);
    liste.setParam(QStringLiteral("IABGERECHNET"), f.filter == Abgerechnet ? 1 : f.filter == NichtAbgerechnet ? 2 : 0);
    liste.setParam(QStringLiteral("DTVON"), f.alleBewohner ? alleVon() : f.von);
    liste.setParam(QStringLiteral("DTBIS"), f.alleBewohner ? alleBis() : f.bis);
    liste.setParam(QStringLiteral("BEWSTATUS"), f.leerstandAusblenden ? 1 : 0);
}

QString Kaution::kopfZeitraum(const QString& zeitText, bool alleBewohner, const QDate& von, const QDate& bis)
{
    QString s = QStringLiteral("Zeitraum: ") + zeitText;
    if (!alleBewohner)
        s += QStringLiteral(" von ") + von.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(" bis ")
            + bis.toString(QStringLiteral("dd.MM.yyyy"));
    return s;
}

}
