#include "crm/CrmEintragRegeln.h"

#include "core/TVarsRoutines.h"
#include "crm/CrmVars.h"

namespace domv {

const QString CrmEintragRegeln::kMsgBetreff = QStringLiteral("Bitte einen \"Betreff\" eingeben.");
const QString CrmEintragRegeln::kMsgStatus = QStringLiteral("Bitte einen Status auswählen.");
const QString CrmEintragRegeln::kMsgTyp = QStringLiteral("Bitte den Typ auswählen.");
const QString CrmEintragRegeln::kMsgErinnerung = QStringLiteral("Bitte eine Zeit bis zur Erinnerung auswählen.");
const QString CrmEintragRegeln::kMsgEndzeit =
    QStringLiteral("Die Endzeit ist kleiner als die Startzeit. Bitte Endzeit größer als Startzeit eingeben.");
const QString CrmEintragRegeln::kMsgEnddatum = QStringLiteral("Das Enddatum liegt vor dem Startdatum.");
const QString CrmEintragRegeln::kMsgAenderungenTermin = QStringLiteral("Möchten Sie die Änderungen speichern?");
const QString CrmEintragRegeln::kMsgTerminLoeschen = QStringLiteral("Wirklich löschen?");
const QString CrmEintragRegeln::kMsgListeLeer = QStringLiteral("Die Liste ist leer. Keine Auswahl möglich.");
const QString CrmEintragRegeln::kMsgAenderungen = QStringLiteral("Änderungen speichern?");

namespace {
std::function<QDateTime()>& eintragUhr()
{
    static std::function<QDateTime()> u;
    return u;
}
}

QDateTime CrmEintragRegeln::Jetzt()
{
    return eintragUhr() ? eintragUhr()() : QDateTime::currentDateTime();
}

void CrmEintragRegeln::setUhr(std::function<QDateTime()> u)
{
    eintragUhr() = std::move(u);
}

CrmEintragRegeln::Fehler CrmEintragRegeln::Pruefen(const Eingabe& e)
{
    if (e.betreff.trimmed().isEmpty())
        return {Feld::Betreff, kMsgBetreff};
    if (e.art == CrmVars::Anruf) {
        if (e.typ < 0)
            return {Feld::Typ, kMsgTyp};
    } else if (e.status < 0) {
        return {Feld::Status, kMsgStatus};
    }
    if (e.erinnerungAn && !e.erinnerungGespeichert && e.erinnerungIn < 0)
        return {Feld::Erinnerung, kMsgErinnerung};
    if (e.art != CrmVars::Anruf && e.endet && e.ende < e.start)
        return {Feld::Ende, e.art == CrmVars::Termin ? kMsgEnddatum : kMsgEndzeit};
    return {};
}

CrmEintragRegeln::Erinnerung CrmEintragRegeln::BeimSpeichern(int art, bool an, int index, const QVariant& gespeichert,
                                                             const QVariant& gespeichertIn, const QDateTime& faellig)
{
    // An appointment's reminder follows its start; the lead time stays chosen
    // even while the reminder is off.
    if (art == CrmVars::Termin)
        return {an && index >= 0 ? QVariant(CrmVars::ErinnerungsZeit(index, faellig)) : QVariant(),
                index >= 0 ? QVariant(index) : gespeichertIn};
    if (!an)
        return {};
    const bool vorhanden = gespeichert.isValid() && !gespeichert.isNull();
    if (vorhanden && (art != CrmVars::Aufgabe || index < 0))
        return {gespeichert, gespeichertIn};
    if (index < 0)
        return {};
    return {CrmVars::ErinnerungsZeit(index, faellig), index};
}

CrmEintragRegeln::Zuordnung CrmEintragRegeln::PersonZuordnen(int objektArt, int knr)
{
    Zuordnung z;
    if (knr < 1)
        return z;
    bool ehemalig = false;
    int einheit = 0;
    TVarsRoutines::SplitPersonKNR(knr, ehemalig, einheit);
    if (einheit < 0)
        return z;
    z.enr = einheit;
    if (knr > 199999) {
        z.eknr = knr;
        if (objektArt == 2)
            z.bknr = 100000 + einheit * 100;
    } else {
        z.bknr = knr;
        z.bewohner = true;
        if (objektArt == 2)
            z.eknr = 200000 + einheit * 100;
    }
    return z;
}

int CrmEintragRegeln::AdressModus(int objektArt)
{
    return objektArt == 1 ? 6 : objektArt == 2 ? 7 : 5;
}

QList<CrmEintragRegeln::QuickText> CrmEintragRegeln::QuickTexte(const QStringList& eintraege)
{
    QList<QuickText> knoepfe;
    for (const QString& e : eintraege) {
        if (knoepfe.size() == 10)
            break;
        QuickText q;
        q.caption = e.left(10).trimmed();
        // A caption's own "&" is a character, not a mnemonic.
        q.caption.replace(u'&', QStringLiteral("&&"));
        if (knoepfe.size() < 2)
            q.caption.prepend(u'&');
        q.text = e.mid(10);
        knoepfe << q;
    }
    return knoepfe;
}

QString CrmEintragRegeln::QuickTextAufloesen(const QString& text, const QDateTime& jetzt)
{
    QString t = text;
    t.replace(QStringLiteral("«Datum»"), jetzt.date().toString(QStringLiteral("dd.MM.yyyy")));
    t.replace(QStringLiteral("«Zeit»"), jetzt.time().toString(QStringLiteral("hh:mm")));
    t.replace(QStringLiteral("<br>"), QStringLiteral("\n"));
    return t;
}

namespace {

bool nummerGesetzt(const QVariant& v)
{
    return v.isValid() && !v.isNull() && v.toInt() > 0;
}

void nummernAnhaengen(QStringList& liste, const QVariant& d, const QVariant& p, const QVariant& m)
{
    const std::pair<const char*, QVariant> teile[] = {{"d: ", d}, {"p: ", p}, {"m: ", m}};
    for (const auto& [prefix, wert] : teile) {
        const QString nummer = wert.toString().trimmed();
        if (!nummer.isEmpty())
            liste << QString::fromLatin1(prefix) + nummer;
    }
}

}

QStringList CrmEintragRegeln::TelefonListe(Database& db, const QVariant& kknr, const QVariant& onr, const QVariant& bknr,
                                           const QVariant& eknr)
{
    QStringList liste;
    if (nummerGesetzt(kknr)) {
        Query q(db, QStringLiteral("select TEL2, TEL1, MOBIL from LIEFERAN where KNR = :K"));
        q.bind(QStringLiteral("K"), kknr.toInt());
        q.exec();
        if (q.next())
            nummernAnhaengen(liste, q.value(0), q.value(1), q.value(2));
    } else if (nummerGesetzt(onr) && (nummerGesetzt(bknr) || nummerGesetzt(eknr))) {
        if (!nummerGesetzt(bknr)) {
            Query q(db, QStringLiteral("select a.ETEL2, a.ETEL1, a.EHANDY from EIGENTUEMER e "
                                       "join EIGADR a on a.EIGNR = e.EIGNR where e.ONR = :O and e.KNR = :K"));
            q.bind(QStringLiteral("O"), onr.toInt());
            q.bind(QStringLiteral("K"), eknr.toInt());
            q.exec();
            if (q.next())
                nummernAnhaengen(liste, q.value(0), q.value(1), q.value(2));
        } else {
            Query q(db, QStringLiteral("select BTEL2, BTEL, BHANDY from BEWOHNER where ONR = :O and KNR = :K"));
            q.bind(QStringLiteral("O"), onr.toInt());
            q.bind(QStringLiteral("K"), bknr.toInt());
            q.exec();
            if (q.next())
                nummernAnhaengen(liste, q.value(0), q.value(1), q.value(2));
        }
    }
    return liste;
}

QString CrmEintragRegeln::NummerOhnePrefix(const QString& eintrag)
{
    return eintrag.mid(3);
}

void CrmEintragRegeln::HausDerAktivitaeten(Database& db, int vorgangId, int onr)
{
    const SqlParams p{{QStringLiteral("O"), onr}, {QStringLiteral("V"), vorgangId}};
    db.execute(QStringLiteral("update AUFGABE set ONR = :O where VORGANG_ID = :V"), p);
    db.execute(QStringLiteral("update TERMINE_CRM set ONR = :O where VORGANG_ID = :V"), p);
    db.execute(QStringLiteral("update ANRUF set ONR = :O where VORGANG_ID = :V"), p);
}

QString CrmEintragRegeln::LoeschFrageVorgang(const QString& betreff)
{
    return QStringLiteral("Vorgang \"") + betreff + QStringLiteral("\" inkl. Aktivitäten (Aufgaben, Anrufe) wirklich löschen?");
}

QString CrmEintragRegeln::LoeschFrageAufgabe(const QString& betreff)
{
    return QStringLiteral("Aufgabe \"") + betreff + QStringLiteral("\" wirklich löschen?");
}

const QString& CrmEintragRegeln::AenderungenFrage(int art)
{
    return art == CrmVars::Termin ? kMsgAenderungenTermin : kMsgAenderungen;
}

CrmEintragRegeln::Abfrage CrmEintragRegeln::VorgangAuswahl(const AuswahlFilter& f, const QDate& heute)
{
    Abfrage a;
    a.sql = f.zeitraum == Letzte20 ? QStringLiteral("select first 20 Vorgang.* from Vorgang")
                                   : QStringLiteral("select Vorgang.* from Vorgang");
    QStringList bedingungen;
    if (f.mitarbeiter != -1) {
        QStringList idm;
        for (int i = 1; i <= 12; ++i)
            idm << QStringLiteral("IDM%1 = :MID").arg(i);
        bedingungen << u'(' + idm.join(QStringLiteral(" or ")) + u')';
        a.params.insert(QStringLiteral("MID"), f.mitarbeiter);
    }
    bedingungen << QStringLiteral("ISVORLAGE = 0") << QStringLiteral("ID <> -1");
    if (f.onr > 0) {
        bedingungen << QStringLiteral("ONR = :ONR");
        a.params.insert(QStringLiteral("ONR"), f.onr);
    }
    if (f.status == NichtErledigt)
        bedingungen << QStringLiteral("STATUS < 4");
    else if (f.status == Erledigt)
        bedingungen << QStringLiteral("STATUS = 4");
    if (f.kategorie != -1) {
        bedingungen << QStringLiteral("KATEGORIE_ID = :KAT");
        a.params.insert(QStringLiteral("KAT"), f.kategorie);
    }
    QDate von, bis;
    if (f.zeitraum == AktuellerMonat) {
        von = QDate(heute.year(), heute.month(), 1);
        bis = von.addMonths(1).addDays(-1);
    } else if (f.zeitraum == AktuellesJahr) {
        von = QDate(heute.year(), 1, 1);
        bis = QDate(heute.year(), 12, 31);
    }
    if (von.isValid()) {
        bedingungen << QStringLiteral("ENDDATUM between :VON and :BIS");
        a.params.insert(QStringLiteral("VON"), QDateTime(von, QTime(0, 0)));
        a.params.insert(QStringLiteral("BIS"), QDateTime(bis, QTime(23, 59, 59)));
    }
    if (!f.suche.trimmed().isEmpty()) {
        // CONTAINING ignores case, on the note's blob as on the subject.
        bedingungen << QStringLiteral("(NOTIZ containing :SUCHE or BETREFF containing :SUCHE)");
        a.params.insert(QStringLiteral("SUCHE"), f.suche.trimmed());
    }
    a.sql += QStringLiteral(" where ") + bedingungen.join(QStringLiteral(" and "));
    a.sql += QStringLiteral(" order by ENDDATUM desc");
    return a;
}

}
