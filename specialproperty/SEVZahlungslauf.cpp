#include "specialproperty/SEVZahlungslauf.h"
#include "core/FileWrite.h"
#include "core/Messages.h"
#include "core/Money.h"
#include "core/TVars.h"
#include "core/TVarsRoutines.h"
#include "core/db/Database.h"
#include "core/db/Dataset.h"
#include "core/db/UnitOfWork.h"
#include "receivables/DTAUS.h"
#include "receivables/SEPAXML.h"
#include "receivables/Zahlungsdatei.h"
#include "specialproperty/SEVRegeln.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <cmath>
#include <set>
#include <stdexcept>
#include <vector>

namespace domv::SEVZahlungslauf {

namespace {

QString text(const Query& q, const char* name)
{
    const QVariant v = q.value(QLatin1String(name));
    return v.isNull() ? QString() : v.toString();
}

bool da(const QString& s) { return !s.trimmed().isEmpty(); }

// One row of the list as the runs read it.
struct Posten {
    int zeile = 0;
    int bnr = 0;
    int onr = 0;
    int sevknr = 0;
    int knr = 0;
    QVariant liefknr;
    double betrag = 0.0;
    QString text;
    QVariant status;
    QVariant lbnr, slevdatum; // as read, for taking a run back
    int bankNr = 0;
};

std::vector<Posten> postenLesen(Dataset& liste)
{
    liste.fetchAll();
    std::vector<Posten> out;
    out.reserve(size_t(liste.recordCount()));
    for (int r = 0; r < liste.recordCount(); ++r) {
        Posten p;
        p.zeile = r;
        p.bnr = liste.value(r, QStringLiteral("BNR")).toInt();
        p.onr = liste.value(r, QStringLiteral("ONR")).toInt();
        p.sevknr = liste.value(r, QStringLiteral("SEVKNR")).toInt();
        p.knr = liste.value(r, QStringLiteral("KNR")).toInt();
        p.liefknr = liste.value(r, QStringLiteral("LIEFKNR"));
        p.betrag = liste.value(r, QStringLiteral("BETRAG")).toDouble();
        p.text = liste.value(r, QStringLiteral("TEXT")).toString();
        p.status = liste.value(r, QStringLiteral("STATUS"));
        p.bankNr = liste.value(r, QStringLiteral("SEVBANKNR")).toInt();
        p.lbnr = liste.value(r, QStringLiteral("LBNR"));
        p.slevdatum = liste.value(r, QStringLiteral("SLEVDATUM"));
        out.push_back(std::move(p));
    }
    return out;
}

// What a run writes into one row.
struct Markierung {
    int zeile = 0;
    QVariant lbnr;
    int status = 0;
    QVariant slevdatum;
};

// The rows' new values, posted through the list in one unit of work with the
// file's mark; a failure undoes them and reads the list again.
void markieren(Dataset& liste, const std::vector<Markierung>& marken, Zahlungsdatei* datei)
{
    Database& db = liste.database();
    try {
        UnitOfWork uow(db);
        for (const Markierung& m : marken) {
            liste.setCurrentRow(m.zeile);
            liste.edit();
            liste.setValue(QStringLiteral("LBNR"), m.lbnr);
            liste.setValue(QStringLiteral("STATUS"), m.status);
            if (m.slevdatum.isValid())
                liste.setValue(QStringLiteral("SLEVDATUM"), m.slevdatum);
            liste.post();
        }
        if (datei)
            datei->vermerken();
        uow.commit();
    } catch (...) {
        if (liste.isEditing())
            liste.cancel();
        liste.refresh();
        throw;
    }
}

// A file that could not take its name after its rows were committed: the rows
// get their old values back, so that no collector waits for a file the bank
// never got.
void zuruecknehmen(Dataset& liste, const std::vector<Posten>& posten, const std::vector<Markierung>& marken,
                   Zahlungsdatei& datei, const QString& fehler)
{
    Database& db = liste.database();
    {
        UnitOfWork uow(db);
        Query q(db, QStringLiteral("update SEVMIETEN set LBNR=:LBNR, STATUS=:STATUS, SLEVDATUM=:SLEVDATUM where BNR=:BNR"));
        for (const Markierung& m : marken) {
            const Posten& p = posten[size_t(m.zeile)];
            q.bind(QStringLiteral("LBNR"), p.lbnr);
            q.bind(QStringLiteral("STATUS"), p.status);
            q.bind(QStringLiteral("SLEVDATUM"), p.slevdatum);
            q.bind(QStringLiteral("BNR"), p.bnr);
            q.exec();
        }
        datei.notizZuruecknehmen();
        uow.commit();
    }
    datei.verwerfen();
    liste.refresh();
    MsgDlg(fehler, MsgKind::Information);
}

// Collector numbers over the rows in their order: a new number for each run of
// rows of one bank account; a group of a single row keeps none.
void sammlerNummern(Database& db, const std::vector<const Posten*>& zeilen, std::vector<Markierung>& marken,
                    const QVariant& slevdatum)
{
    size_t i = 0;
    while (i < zeilen.size()) {
        size_t j = i;
        while (j < zeilen.size() && zeilen[j]->bankNr == zeilen[i]->bankNr)
            ++j;
        const int lbnr = int(db.genId(QStringLiteral("BUCHUNG_LBNR_GEN")));
        const bool einzeln = j - i == 1;
        for (size_t k = i; k < j; ++k) {
            const Posten& p = *zeilen[k];
            Markierung m;
            m.zeile = p.zeile;
            m.status = statusNachLauf(p.knr, p.status);
            if (!einzeln) {
                m.lbnr = lbnr;
                m.slevdatum = slevdatum;
            }
            marken.push_back(m);
        }
        i = j;
    }
}

QString ordnerVon(const Optionen& o)
{
    QString ordner = o.ordner.isEmpty() ? standardOrdner() : o.ordner;
    if (!ordner.endsWith(u'/'))
        ordner += u'/';
    return ordner;
}

} // namespace

Gegenpartei GetBankverbindungen(Database& db, int onr, int sevknr, int knr, const QVariant& liefknr)
{
    Gegenpartei g;
    QVariant verwNr, hgBankNr, eigNr, garant;
    {
        Query& q = db.prepared(QStringLiteral(
            "select VERWNR, HGBANKNR, EIGNR, GARANTIEGEBER_NR, EIGKNR from SEVERTRAG where ONR=:ONR and SEVKNR=:SEVKNR"));
        q.bind(QStringLiteral("ONR"), onr);
        q.bind(QStringLiteral("SEVKNR"), sevknr);
        q.exec();
        if (q.next()) {
            verwNr = q.value(0);
            hgBankNr = q.value(1);
            eigNr = q.value(2);
            garant = q.value(3);
            g.eigKnr = q.value(4).toInt();
        }
        q.close();
    }
    {
        Query& q = db.prepared(QStringLiteral("select SEPA_CI from OBJEKTE where ONR=:ONR"));
        q.bind(QStringLiteral("ONR"), onr);
        q.exec();
        if (q.next())
            g.creditorId = q.value(0).toString();
        q.close();
    }
    auto lesen = [&db](const QString& sql, const QString& param, const QVariant& wert, auto&& fuellen) {
        if (wert.isNull() || !wert.isValid())
            return;
        Query& q = db.prepared(sql);
        q.bind(param, wert);
        q.exec();
        if (q.next())
            fuellen(q);
        q.close();
    };
    auto lieferant = [&g](const Query& q) {
        g.bank = text(q, "BANK");
        g.konto = text(q, "KONTO");
        g.blz = text(q, "BLZ");
        g.iban = text(q, "IBAN");
        g.bic = text(q, "BIC");
        g.inhaber = text(q, "KONTOINH").trimmed();
        if (g.inhaber.isEmpty())
            g.inhaber = text(q, "NAME").trimmed();
    };
    switch (knr) {
    case SEVRegeln::Verwalterverguetung:
        g.art = 1;
        g.partnerNr = verwNr.toInt();
        lesen(QStringLiteral("select VERWNAME, VERWFIRMA, KONTOINH, BLZ, KONTO, BANK, BIC, IBAN from VERWALTER where NR=:INR"),
              QStringLiteral("INR"), verwNr, [&g](const Query& q) {
                  g.inhaber = text(q, "KONTOINH").trimmed();
                  if (g.inhaber.isEmpty())
                      g.inhaber = (text(q, "VERWNAME") + u' ' + text(q, "VERWFIRMA")).trimmed();
                  g.blz = text(q, "BLZ");
                  g.konto = text(q, "KONTO");
                  g.bank = text(q, "BANK");
                  g.bic = text(q, "BIC");
                  g.iban = text(q, "IBAN");
              });
        break;
    case SEVRegeln::HausgeldAnWEG:
        g.art = 2;
        g.partnerNr = hgBankNr.toInt();
        lesen(QStringLiteral("select INHABER, BLZ, KONTO, BEZEICHNUNG, BIC, IBAN from BANKEN where NR=:INR"), QStringLiteral("INR"),
              hgBankNr, [&g](const Query& q) {
                  g.inhaber = text(q, "INHABER");
                  g.blz = text(q, "BLZ");
                  g.konto = text(q, "KONTO");
                  g.bank = text(q, "BEZEICHNUNG");
                  g.bic = text(q, "BIC");
                  g.iban = text(q, "IBAN");
              });
        break;
    case SEVRegeln::Entnahmen:
    case SEVRegeln::SonstigeEinnahmen:
        g.art = 3;
        g.partnerNr = eigNr.toInt();
        lesen(QStringLiteral("select ENAME, EVNAME, EKONTOINH, EBLZ, EKONTO, EBANK, EBIC, EIBAN, SEPA_MAN_NR, SEPA_MAN_DAT "
                             "from EIGADR where EIGNR=:EIGNR"),
              QStringLiteral("EIGNR"), eigNr, [&g](const Query& q) {
                  g.inhaber = text(q, "EKONTOINH").trimmed();
                  if (g.inhaber.isEmpty())
                      g.inhaber = (text(q, "ENAME") + u' ' + text(q, "EVNAME")).trimmed();
                  g.blz = text(q, "EBLZ");
                  g.konto = text(q, "EKONTO");
                  g.bank = text(q, "EBANK");
                  g.bic = text(q, "EBIC");
                  g.iban = text(q, "EIBAN");
                  g.mandatNr = text(q, "SEPA_MAN_NR");
                  g.mandatDatum = q.value(QStringLiteral("SEPA_MAN_DAT")).toDate();
              });
        break;
    case SEVRegeln::SonstigeAusgaben:
        g.art = 4;
        g.partnerNr = liefknr.toInt();
        lesen(QStringLiteral("select BANK, KONTO, BLZ, KONTOINH, NAME, IBAN, BIC from LIEFERAN where LIEFKNR=:LIEFKNR"),
              QStringLiteral("LIEFKNR"), liefknr, lieferant);
        break;
    case SEVRegeln::Garantiegeber:
        g.art = 5;
        g.partnerNr = garant.toInt();
        lesen(QStringLiteral("select BANK, KONTO, BLZ, KONTOINH, NAME, IBAN, BIC from LIEFERAN where KNR=:KNR"), QStringLiteral("KNR"),
              garant, lieferant);
        break;
    default:
        break;
    }
    return g;
}

Zahlerbank zahlerbank(Database& db, int bankNr)
{
    Zahlerbank b;
    Query& q = db.prepared(QStringLiteral("select BEZEICHNUNG, INHABER, KONTO, BLZ, STR, PLZORT, IBAN, BIC from BANKEN where NR=:INR"));
    q.bind(QStringLiteral("INR"), bankNr);
    q.exec();
    if (q.next()) {
        b.bezeichnung = text(q, "BEZEICHNUNG").trimmed();
        b.inhaber = text(q, "INHABER").trimmed();
        b.konto = text(q, "KONTO").trimmed();
        b.blz = text(q, "BLZ").trimmed();
        b.str = text(q, "STR").trimmed();
        b.plzort = text(q, "PLZORT").trimmed();
        b.iban = text(q, "IBAN").trimmed();
        b.bic = text(q, "BIC").trimmed();
    }
    q.close();
    return b;
}

int statusNachLauf(int knr, const QVariant& status)
{
    if (knr == SEVRegeln::Entnahmen)
        return SEVRegeln::UeberschussUeberwiesen;
    if (!status.isNull() && status.toInt() == SEVRegeln::OffenAusRuecklage)
        return SEVRegeln::ErstelltAusRuecklage;
    return SEVRegeln::Erstellt;
}

QString dtaText(const QString& t) { return DTAUS::UmlauteErsetzen(t).left(DTAUS::kFeldBreite); }

std::pair<QString, QString> zweckzeilen(const QString& t)
{
    const QString z = DTAUS::UmlauteErsetzen(t);
    return {z.left(DTAUS::kFeldBreite), z.mid(DTAUS::kFeldBreite, DTAUS::kFeldBreite)};
}

QString lastschriftTextschluessel(int lastschKey)
{
    return lastschKey == 0 ? QStringLiteral("04000") : QStringLiteral("05000");
}

QString dateiName(const QString& zusatz, const QDate& heute)
{
    return DTAUS::kDateiName + u'_' + zusatz + heute.toString(QStringLiteral("yyyy_MM_dd"));
}

QString standardOrdner() { return UserDatenPfad + QStringLiteral("Export/"); }

QString vorhandenFrage(const QString& datei, const QString& ordner)
{
    return QStringLiteral("Datei ") + datei + QStringLiteral(" ist in ") + ordner + QStringLiteral(" bereits vorhanden. Überschreiben?");
}

QString nichtAngelegtText(const QString& ordner)
{
    return QStringLiteral("Datei DTAUS kann in ") + ordner
        + QStringLiteral(" nicht angelegt werden. Klicken Sie den Schalter \"Ziel\" und wählen Sie einen gültigen Ordner aus.");
}

QString sepaFehlerText(int anzahl)
{
    return QStringLiteral("Die SEPA-Datei kann nicht mit allen ausgewählten Umsätzen erzeugt werden. (Anzahl der fehlerhaften Umsätze: ")
        + QString::number(anzahl)
        + QStringLiteral(")\r\rBitte überprüfen Sie IBAN, BIC und die Daten des Lastschriftenmandats auf vollständigkeit. "
                         "Desweiteren gehen Sie sicher, dass bei dem Verwalter eine Gläubigernummer angegeben ist!");
}

QString dtausFehlerText(int anzahl)
{
    return QStringLiteral("Die DTAUS-Datei kann nicht mit allen ausgewählten Umsätzen erzeugt werden. (Anzahl der fehlerhaften Umsätze: ")
        + QString::number(anzahl)
        + QStringLiteral(")\r\rBitte überprüfen Sie Kontonummer und Bankleitzahl der Empfänger bzw. Zahlungspflichtigen in den "
                         "Stammdaten. Diese Umsätze bleiben in der Liste.");
}

QString sepaErstelltText(const QString& ordner)
{
    return QStringLiteral("Die SEPA-XML-Datei wurde erfolgreich in das Verzeichnis \"") + ordner + QStringLiteral("\" erstellt.");
}

QString mandatAenderungText(int onr, int knr, int art)
{
    QString was;
    switch (art) {
    case 0:
        was = QStringLiteral("die erste Lastschrift des Mandates wurde eingezogen, Änderung auf \"wiederkehrende Lastschrift\" in "
                             "den Stammdaten notwendig!");
        break;
    case 2:
        was = QStringLiteral("die letzte Lastschrift des Mandates wurde eingezogen, Entzug der Lastschrifteinzugsermächtigung in den "
                             "Stammdaten notwendig, da Mandat nun ungültig ist!");
        break;
    case 3:
        was = QStringLiteral("die einmalige Lastschrift des Mandates wurde eingezogen, Entzug der Lastschrifteinzugsermächtigung in "
                             "den Stammdaten notwendig, da Mandat nun ungültig ist!");
        break;
    default:
        return {};
    }
    return QStringLiteral(" Objekt: ") + QStringLiteral("%1").arg(onr, 3, 10, QLatin1Char('0')) + QStringLiteral(", Konto: ")
        + TVars::KNRToStr(knr) + QStringLiteral(" -> ") + was + u'\r';
}

QString formularFrage(bool ueberweisung)
{
    return QStringLiteral("Bitte legen Sie die vorgedruckten")
        + (ueberweisung ? QStringLiteral(" Überweisungsformulare in Ihren Drucker ein. Der Ausdruck wird gestartet.")
                        : QStringLiteral(" Lastschriftformulare in Ihren Drucker ein. Der Ausdruck wird gestartet."));
}

Ergebnis DTADateiErstellen(Database& db, Dataset& liste, bool ueberweisung, const QString& zusatz, const QDate& ausfuehrung,
                           const Optionen& optionen, const Aufrufe& aufrufe)
{
    if (SEPAFormat)
        return SEPALauf(db, liste, ueberweisung, ausfuehrung, optionen, aufrufe);
    return DTAUSLauf(db, liste, ueberweisung, zusatz, ausfuehrung, optionen, aufrufe);
}

Ergebnis DTAUSLauf(Database& db, Dataset& liste, bool ueberweisung, const QString& zusatz, const QDate& ausfuehrung,
                   const Optionen& optionen, const Aufrufe& aufrufe)
{
    Ergebnis e;
    Zahlungsdatei::aufraeumenUndMelden(db);
    const QString ordner = ordnerVon(optionen);
    const bool mitZettel = MsgDlg(kFrageBegleitzettel, MsgKind::Confirmation, MsgButton::Yes | MsgButton::No) == mrYes;
    const QDate heute = optionen.heute.isValid() ? optionen.heute : QDate::currentDate();
    const QString name = dateiName(zusatz, heute);
    const QString pfad = ordner + name;
    if (QFileInfo::exists(pfad)
        && MsgDlg(vorhandenFrage(name, ordner), MsgKind::Confirmation, MsgButton::Yes | MsgButton::No) != mrYes) {
        MsgDlg(kMsgAbgebrochen, MsgKind::Information);
        return e;
    }

    const std::vector<Posten> posten = postenLesen(liste);
    // Rows without the counterparty's account or bank code stay in the list:
    // written with empty fields they would go to nobody.
    std::vector<const Posten*> zahlbar;
    std::vector<Gegenpartei> gegen;
    for (const Posten& p : posten) {
        Gegenpartei g = GetBankverbindungen(db, p.onr, p.sevknr, p.knr, p.liefknr);
        if (!da(g.konto) || !da(g.blz)) {
            ++e.fehlerhaft;
            continue;
        }
        zahlbar.push_back(&p);
        gegen.push_back(std::move(g));
    }
    if (e.fehlerhaft > 0)
        MsgDlg(dtausFehlerText(e.fehlerhaft), MsgKind::Information);
    if (zahlbar.empty())
        return e;

    const QString erstellt = ausfuehrung.toString(QStringLiteral("ddMMyy"));
    const QString schluessel = ueberweisung ? DTAUS::kTextschluesselUeberweisung : optionen.lastschriftSchluessel;
    DTAUS::Datei dta(ueberweisung, true);
    std::vector<Ueberweisungsformulare::Begleitzettel> zettel;
    Zahlerbank bank;
    try {
        for (size_t i = 0; i < zahlbar.size(); ++i) {
            const Posten& p = *zahlbar[i];
            if (i == 0 || p.bankNr != zahlbar[i - 1]->bankNr) {
                if (dta.offen()) {
                    const DTAUS::Datei::Abschluss a = dta.abschliessen();
                    zettel.back().anzahl = a.anzahl;
                    zettel.back().summe = double(a.summen.cent) / 100.0;
                    zettel.back().summeKonten = double(a.summen.konten);
                    zettel.back().summeBLZ = double(a.summen.bankleitzahlen);
                }
                bank = zahlerbank(db, p.bankNr);
                dta.beginnen(dtaText(bank.inhaber), TVars::RemoveBlanks(bank.blz), bank.konto, erstellt);
                e.hausONR = p.onr;
                Ueberweisungsformulare::Begleitzettel b;
                if (!ueberweisung)
                    b.art = QStringLiteral("Sammel-Einziehungsauftrag an:");
                b.anzahlText = QStringLiteral("Anzahl:");
                b.bank = bank.bezeichnung;
                b.datum = ausfuehrung.toString(QStringLiteral("dd.MM.yyyy"));
                b.absender = bank.inhaber;
                b.absenderAdresse = bank.str + QStringLiteral(", ") + bank.plzort;
                b.blz = bank.blz;
                b.konto = bank.konto;
                zettel.push_back(b);
            } else if (p.onr != e.hausONR) {
                e.hausONR = -1;
            }
            const Gegenpartei& g = gegen[i];
            DTAUS::Zahlung z;
            z.empfBlz = TVars::RemoveBlanks(g.blz);
            z.empfKonto = g.konto;
            z.empfName = dtaText(g.inhaber);
            z.betrag = std::fabs(Money::Round2(p.betrag));
            const auto [zweck1, zweck2] = zweckzeilen(p.text);
            z.zweck1 = zweck1;
            z.zweck2 = zweck2;
            z.textschluessel = schluessel;
            dta.zahlung(z);
        }
        const DTAUS::Datei::Abschluss a = dta.abschliessen();
        zettel.back().anzahl = a.anzahl;
        zettel.back().summe = double(a.summen.cent) / 100.0;
        zettel.back().summeKonten = double(a.summen.konten);
        zettel.back().summeBLZ = double(a.summen.bankleitzahlen);
    } catch (const std::out_of_range& ex) {
        // A number or amount that does not fit its field: nothing is written.
        MsgDlg(QString::fromUtf8(ex.what()), MsgKind::Information);
        return e;
    }

    std::vector<Markierung> marken;
    sammlerNummern(db, zahlbar, marken, ausfuehrung);

    FileWrite::makePrivatePath(ordner);
    Zahlungsdatei datei(db);
    if (!datei.vorbereiten(pfad, dta.bytes())) {
        MsgDlg(nichtAngelegtText(ordner), MsgKind::Information);
        return e;
    }
    markieren(liste, marken, &datei);
    QString fehler;
    if (!datei.inKraftSetzen(&fehler)) {
        zuruecknehmen(liste, posten, marken, datei, fehler);
        return e;
    }
    e.erstellt = true;
    e.datei = pfad;
    e.markiert = int(marken.size());
    if (mitZettel && aufrufe.begleitzettel)
        for (const auto& b : zettel)
            aufrufe.begleitzettel(b);
    MsgDlg(pfad + QStringLiteral(" wurde erstellt."), MsgKind::Information);
    if (aufrufe.liste)
        aufrufe.liste(ueberweisung);
    return e;
}

Ergebnis SEPALauf(Database& db, Dataset& liste, bool ueberweisung, const QDate& ausfuehrung, const Optionen& optionen,
                  const Aufrufe& aufrufe)
{
    Ergebnis e;
    Zahlungsdatei::aufraeumenUndMelden(db);
    const QString ordner = ordnerVon(optionen);
    const std::vector<Posten> posten = postenLesen(liste);

    const SEPAXML::Version version = SEPAXML::version(db);
    std::vector<SEPAXML::Zahlung> zahlungen;
    std::vector<const Posten*> bestanden;
    for (const Posten& p : posten) {
        const Gegenpartei g = GetBankverbindungen(db, p.onr, p.sevknr, p.knr, p.liefknr);
        const Zahlerbank b = zahlerbank(db, p.bankNr);
        // Every transfer needs both accounts (with the BICs the message version
        // needs); a direct debit also the owner's mandate and the creditor id.
        bool ok = !SEPAXML::bicFehlt(version, b.bic, b.iban) && da(b.iban) && !SEPAXML::bicFehlt(version, g.bic, g.iban)
            && da(g.iban);
        if (!ueberweisung)
            ok = ok && g.mandatDatum.isValid() && da(g.mandatNr) && da(g.creditorId);
        if (!ok) {
            ++e.fehlerhaft;
            continue;
        }
        SEPAXML::Zahlung z;
        z.betrag = std::fabs(Money::Round2(p.betrag));
        z.ageber = b.inhaber;
        z.ageberBic = b.bic;
        z.ageberIban = b.iban;
        z.empf = g.inhaber.trimmed();
        z.empfBic = g.bic.trimmed();
        z.empfIban = g.iban.trimmed();
        z.vzweck = p.text;
        if (!ueberweisung) {
            z.mandatId = g.mandatNr;
            z.mandatDatum = g.mandatDatum;
            z.creditorId = g.creditorId;
            // The debtor is the contract's owner account, whose mandate state the writer reads and updates.
            z.onr = p.onr;
            z.knr = g.eigKnr;
        }
        z.bezug = p.zeile;
        zahlungen.push_back(std::move(z));
        bestanden.push_back(&p);
    }
    if (e.fehlerhaft > 0)
        MsgDlg(sepaFehlerText(e.fehlerhaft), MsgKind::Custom);
    if (zahlungen.empty())
        return e;

    const int laufNr = int(db.genId(QStringLiteral("BUCHUNG_LBNR_GEN")));
    FileWrite::makePrivatePath(ordner);
    Zahlungsdatei datei(db);
    QStringList mandate;
    SEPAXML::Optionen o;
    o.zahlungsdatei = &datei;
    o.jetzt = optionen.jetzt;
    o.version = version;
    if (!SEPAXML::schreiben(zahlungen, db, ordner, ueberweisung, mandate, laufNr, ausfuehrung, o))
        return e;

    std::vector<Markierung> marken;
    sammlerNummern(db, bestanden, marken, QVariant());
    markieren(liste, marken, &datei);
    QString fehler;
    if (!datei.inKraftSetzen(&fehler)) {
        zuruecknehmen(liste, posten, marken, datei, fehler);
        return e;
    }
    e.erstellt = true;
    e.datei = datei.ziel();
    e.markiert = int(marken.size());

    QString meldung = sepaErstelltText(ordner);
    QString aenderungen;
    struct Aenderung {
        int onr, knr, art;
    };
    std::vector<Aenderung> liste2;
    for (const QString& zeile : mandate) {
        const QStringList teile = zeile.split(u';');
        if (teile.size() < 3)
            continue;
        const Aenderung a{teile[0].toInt(), teile[1].toInt(), teile[2].toInt()};
        aenderungen += mandatAenderungText(a.onr, a.knr, a.art);
        liste2.push_back(a);
    }
    if (liste2.empty()) {
        MsgDlg(meldung, MsgKind::Information);
        return e;
    }
    meldung += QStringLiteral(" Folgende Lastschrift-Mandate müssen geändert werden: \r\r") + aenderungen
        + QStringLiteral("\rSoll Domvira diese Änderungen durchführen?");
    if (MsgDlg(meldung, MsgKind::Information, MsgButton::Yes | MsgButton::No) != mrYes)
        return e;
    for (const Aenderung& a : liste2) {
        const SqlParams p{{QStringLiteral("onr"), a.onr}, {QStringLiteral("knr"), a.knr}};
        const bool eigentuemer = a.knr >= 200000;
        UnitOfWork uow(db);
        if (a.art == 0) {
            db.execute(eigentuemer ? QStringLiteral("update EIGADR set SEPA_MAN_ART=1 where EIGNR in "
                                                    "(select EIGNR from EIGENTUEMER where ONR=:onr and KNR=:knr)")
                                   : QStringLiteral("update BEWOHNER set SEPA_MAN_ART=1 where ONR=:onr and KNR=:knr"),
                       p);
        } else if (a.art == 2 || a.art == 3) {
            if (eigentuemer) {
                db.execute(QStringLiteral("update EIGADR set SEPA_MAN_ART=0 where EIGNR in "
                                          "(select EIGNR from EIGENTUEMER where ONR=:onr and KNR=:knr)"),
                           p);
                db.execute(QStringLiteral("update EIGENTUEMER set ELASTJA='N' where ONR=:onr and KNR=:knr"), p);
            } else {
                db.execute(QStringLiteral("update BEWOHNER set SEPA_MAN_ART=0, BLASTJA='N' where ONR=:onr and KNR=:knr"), p);
            }
        }
        uow.commit();
    }
    (void)aufrufe;
    return e;
}

bool FormulareDrucken(Database& db, Dataset& liste, bool ueberweisung, const Aufrufe& aufrufe)
{
    if (MsgDlg(formularFrage(ueberweisung), MsgKind::Information, MsgButton::OK | MsgButton::Cancel) == mrOk
        && aufrufe.formulare)
        aufrufe.formulare(ueberweisung);
    if (aufrufe.liste)
        aufrufe.liste(ueberweisung);
    if (MsgDlg(kFrageStatus, MsgKind::Information, MsgButton::Yes | MsgButton::No) != mrYes)
        return false;
    // Items paid on forms are single payments: no collector, no collector date.
    (void)db;
    const std::vector<Posten> posten = postenLesen(liste);
    std::vector<Markierung> marken;
    for (const Posten& p : posten) {
        Markierung m;
        m.zeile = p.zeile;
        m.lbnr = p.lbnr;
        m.status = statusNachLauf(p.knr, p.status);
        m.slevdatum = QVariant();
        marken.push_back(m);
    }
    markieren(liste, marken, nullptr);
    return false;
}

}
