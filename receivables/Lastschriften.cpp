#include "receivables/Lastschriften.h"
#include "core/DisplayFormat.h"
#include "core/Messages.h"
#include "core/Money.h"
#include "core/TVars.h"
#include "core/datamod/TU1_DM.h"
#include "core/db/Database.h"
#include "core/db/UnitOfWork.h"
#include "receivables/DTAUS.h"
#include "receivables/QIF.h"
#include "receivables/SEPAXML.h"
#include "receivables/Zahlungsdatei.h"

#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>
#include <map>
#include <memory>

Q_LOGGING_CATEGORY(lcLastschriften, "domv.lastschriften")

namespace domv::Lastschriften {

namespace {

QString text(const Query& q, int i)
{
    const QVariant v = q.value(i);
    return v.isNull() ? QString() : v.toString().trimmed();
}

QVariant nullWennLeer(const QString& s) { return s.isEmpty() ? QVariant() : QVariant(s); }

// Text fields of a DTAUS record: transliterated, at most 27 characters.
QString dtaText(const QString& s) { return DTAUS::UmlauteErsetzen(s.trimmed()).left(DTAUS::kFeldBreite); }

// What a run changed, so that a file that fails to take its place after the
// commit takes its collectors and marks back with it.
struct Aenderungen {
    QList<int> sammler;
    std::vector<std::pair<Lastschrift, int>> markiert; // position and its LASTERZEUGT before

    void zuruecknehmen(Database& db, const QString& fehler, Zahlungsdatei* datei = nullptr) const
    {
        zuruecknehmenOhneMeldung(db, datei);
        MsgDlg(fehler, MsgKind::Information);
    }
    void zuruecknehmenOhneMeldung(Database& db, Zahlungsdatei* datei) const
    {
        UnitOfWork uow(db);
        for (int lbnr : sammler)
            db.execute(QStringLiteral("delete from SLEVBUCH where LBNR=:LBNR"), {{QStringLiteral("LBNR"), lbnr}});
        for (const auto& [l, vorher] : markiert) {
            const bool split = l.splitNr != 0;
            db.execute(split ? QStringLiteral("update BUCHUNG set LASTERZEUGT=:L, LBNR=NULL where SPLITNR=:NR")
                             : QStringLiteral("update BUCHUNG set LASTERZEUGT=:L, LBNR=NULL where BNR=:NR"),
                       {{QStringLiteral("L"), vorher}, {QStringLiteral("NR"), split ? l.splitNr : l.bnr}});
        }
        if (datei)
            datei->notizZuruecknehmen();
        uow.commit();
        if (datei)
            datei->verwerfen();
    }
};

// Puts the file in place after its rows are committed; a file that fails to
// take its place takes the rows back.
bool inKraftSetzen(Database& db, Zahlungsdatei& datei, const Aenderungen& a, Lauf& lauf)
{
    QString fehler;
    const QString pfad = datei.ziel();
    if (!datei.inKraftSetzen(&fehler)) {
        a.zuruecknehmen(db, fehler, &datei);
        lauf.erstellt.clear();
        return false;
    }
    lauf.sammler = a.sammler;
    lauf.dateien << pfad;
    lauf.ergebnis = Ergebnis::Erstellt;
    return true;
}

}

bool Lastschrift::sepaVollstaendig(SEPAXML::Version version) const
{
    return !SEPAXML::bicFehlt(version, ageberBic, ageberIban) && ageberIban.trimmed().size() > 18
        && !SEPAXML::bicFehlt(version, empfBic, empfIban) && empfIban.trimmed().size() > 18 && sepaManDat.isValid()
        && !sepaManNr.trimmed().isEmpty() && !sepaCi.trimmed().isEmpty();
}

QString VZweckPraefix(int onr, const QString& kstrHaben)
{
    if (kstrHaben.size() < 3)
        return {};
    QString rest = kstrHaben.mid(2);
    int i = 0;
    while (i < rest.size() && rest[i] == u'0')
        ++i;
    rest = rest.mid(i);
    const int punkt = rest.indexOf(QLatin1String(".00"));
    if (punkt >= 0)
        rest.remove(punkt, 3);
    return u'O' + QString::number(onr) + u'W' + rest + u' ';
}

std::vector<Lastschrift> laden(Database& db, const QDate& datum, const QString& blz, int konto, bool dta)
{
    return Leser(db, datum, blz, konto, dta).weitere(0);
}

Leser::Leser(Database& db, const QDate& datum, const QString& blz, int konto, bool dta)
    : m_db(db)
    , m_datum(datum)
{
    // The procedure gives its rows in the list's order, one collecting account
    // after the other; an ORDER BY here would hold the first row back until
    // every row is read and sorted.
    m_abfrage = std::make_unique<Query>(
        db, QStringLiteral("select ONR, KHABEN, KSTRHABEN, DATUM, VZWECK1, VZWECK2, BNR, BANKNR, LBNR, BETRAG, "
                           "AGEBER, AGEBERBANK, AGEBERKONTO, AGEBERBLZ, AGEBERSTR, AGEBERPLZORT, AGEBERBIC, AGEBERIBAN, "
                           "EMPF, EMPFBANK, EMPFKONTO, EMPFBLZ, EMPFSTR, EMPFPLZORT, EMPFBIC, EMPFIBAN, MWSTSATZ, "
                           "SPLITNR, LASTERZEUGT, SEPA_MAN_DAT, SEPA_MAN_NR, SEPA_CI "
                           "from GET_LASTSCHRIFTEN(:L_DATUM, :A_BLZ, :A_KONTO, :IS_DTA)"));
    Query& q = *m_abfrage;
    q.bind(QStringLiteral("L_DATUM"), datum);
    q.bind(QStringLiteral("A_BLZ"), nullWennLeer(blz.trimmed()));
    q.bind(QStringLiteral("A_KONTO"), blz.trimmed().isEmpty() && konto >= 0 ? QVariant(konto) : QVariant());
    q.bind(QStringLiteral("IS_DTA"), dta ? QStringLiteral("J") : QStringLiteral("N"));
    q.exec();
    m_mitSEV = db.tableExists(QStringLiteral("SEVERTRAG"));
}

Leser::~Leser() = default;

std::vector<Lastschrift> Leser::weitere(int n)
{
    std::vector<Lastschrift> out;
    if (!m_abfrage)
        return out;
    Query& q = *m_abfrage;
    while (n <= 0 || int(out.size()) < n) {
        if (!q.next()) {
            m_abfrage.reset();
            break;
        }
        const QVariantList v = q.takeRow();
        auto t = [&v](int i) { return v[i].isNull() ? QString() : v[i].toString().trimmed(); };
        Lastschrift l;
        l.onr = v[0].toInt();
        l.khaben = v[1].toInt();
        if (m_mitSEV && l.khaben >= 200000) {
            const auto key = std::make_pair(l.onr, l.khaben);
            auto it = m_sev.find(key);
            if (it == m_sev.end())
                it = m_sev.emplace(key, TU1_DM::SEVKontoZuEigentuemer(m_db, l.onr, l.khaben, m_datum) != 0).first;
            if (it->second)
                continue;
        }
        l.kstrHaben = t(2);
        l.datum = v[3].toDate();
        l.vzweck1 = t(4);
        l.vzweck2 = t(5);
        l.bnr = v[6].toInt();
        l.bankNr = v[7].toInt();
        l.lbnr = v[8].isNull() ? QVariant() : QVariant(v[8].toInt());
        l.betrag = Money::Round2(v[9].toDouble());
        l.ageber = t(10);
        l.ageberBank = t(11);
        l.ageberKonto = t(12);
        l.ageberBlz = t(13);
        l.ageberStr = t(14);
        l.ageberPlzOrt = t(15);
        l.ageberBic = t(16);
        l.ageberIban = t(17);
        l.empf = t(18);
        l.empfBank = t(19);
        l.empfKonto = t(20);
        l.empfBlz = t(21);
        l.empfStr = t(22);
        l.empfPlzOrt = t(23);
        l.empfBic = t(24);
        l.empfIban = t(25);
        l.mwstSatz = v[26].isNull() ? -1 : v[26].toInt();
        l.splitNr = v[27].toInt();
        l.lastErzeugt = v[28].toInt();
        l.sepaManDat = v[29].toDate();
        l.sepaManNr = t(30);
        l.sepaCi = t(31);
        out.push_back(std::move(l));
    }
    return out;
}

int anzahl(Database& db, const QString& blz, int konto, bool dta)
{
    Query& q = db.prepared(QStringLiteral("select ANZ from GET_ANZ_LASTSCHRIFTEN(:A_BLZ, :A_KONTO, :IS_DTA)"));
    q.bind(QStringLiteral("A_BLZ"), nullWennLeer(blz.trimmed()));
    q.bind(QStringLiteral("A_KONTO"), blz.trimmed().isEmpty() && konto >= 0 ? QVariant(konto) : QVariant());
    q.bind(QStringLiteral("IS_DTA"), dta ? QStringLiteral("J") : QStringLiteral("N"));
    q.exec();
    const int n = q.next() ? q.value(0).toInt() : 0;
    q.close();
    return n;
}

bool zuErstellen(const Lastschrift& l, const QDate& heute)
{
    return l.lastErzeugt != 1 && l.datum.isValid() && l.datum <= heute;
}

std::vector<BankEintrag> bankAuswahl(Database& db, bool nachBLZ, bool dta, int verwNr,
                                     const std::function<void(const QString&)>& status)
{
    std::vector<BankEintrag> out;
    Query q(db, QStringLiteral("select distinct K.NR, K.KURZBEZ, K.BEZEICHNUNG, K.KONTO, K.BLZ, K.INHABER from BANKEN K "
                               "where K.ART = 0 and exists (select 1 from OBJBANKEN B join OBJEKTE O on O.ONR = B.ONR "
                               "where B.BANKNR = K.NR and (:V = -1 or O.VERWNR = :V)) order by K.BLZ, K.KONTO, K.NR"));
    q.bind(QStringLiteral("V"), verwNr);
    q.exec();
    struct Bank {
        int nr;
        QString kurz, bez, konto, blz, inhaber;
    };
    std::vector<Bank> banken;
    while (q.next())
        banken.push_back({q.value(0).toInt(), text(q, 1), text(q, 2), text(q, 3), text(q, 4), text(q, 5)});
    if (nachBLZ) {
        std::map<QString, QString> codes; // bank code (no blanks) -> a bank name
        for (const Bank& b : banken) {
            const QString blz = TVars::RemoveBlanks(b.blz);
            if (!blz.isEmpty() && !codes.count(blz))
                codes.emplace(blz, b.bez);
        }
        for (const auto& [blz, bez] : codes) {
            if (status)
                status(QStringLiteral("Lastschriftenliste wird generiert. BLZ ") + blz);
            if (anzahl(db, blz, -1, dta) > 0)
                out.push_back({bez + QStringLiteral(" (BLZ ") + blz + u')', -1, blz});
        }
    } else {
        for (const Bank& b : banken)
            if (anzahl(db, {}, b.nr, dta) > 0)
                out.push_back({b.kurz + QStringLiteral(" - ") + b.bez + QStringLiteral(", Konto ") + b.konto
                                   + QStringLiteral(", BLZ ") + b.blz + u' ' + b.inhaber,
                               b.nr, {}});
    }
    return out;
}

QString textschluessel(int lastschKey)
{
    return lastschKey == 0 ? QStringLiteral("04000") : QStringLiteral("05000");
}

QString erweiterungsZeile(const Lastschrift& l, const std::array<double, 9>& saetze, const QString& geldsymbol)
{
    if (l.mwstSatz == -1)
        return QStringLiteral(".");
    const double r = l.mwstSatz >= 0 && l.mwstSatz < int(saetze.size()) ? saetze[size_t(l.mwstSatz)] : 0.0;
    const double netto = l.betrag / (1.0 + r);
    const QString zeile = QStringLiteral(" Netto ") + formatFloat(QStringLiteral("#,##0.00"), netto) + u' '
        + formatFloat(QStringLiteral("#.##"), r * 100.0) + QStringLiteral("p Ust.  ")
        + formatFloat(QStringLiteral("#,##0.00"), l.betrag - netto) + u' ' + geldsymbol;
    return DTAUS::UmlauteErsetzen(zeile).left(DTAUS::kFeldBreite);
}

// ---- Collectors ------------------------------------------------------------------

Sammler::Sammler(Database& db, const QDate& datum, const QString& datumText)
    : m_db(db)
    , m_datum(datum)
    , m_text((QStringLiteral("Soll Sammel-LEV ") + datumText).left(70))
{
}

void Sammler::beginnen(int bankNr)
{
    m_lbnr = int(m_db.genId(QStringLiteral("BUCHUNG_LBNR_GEN")));
    m_bankNr = bankNr;
    m_summe = 0.0;
    m_zeilen.clear();
    m_db.execute(QStringLiteral("insert into SLEVBUCH (LBNR, OPNR, DATUM, TEXT, BANKNR) values (:LBNR, :LBNR, :D, :T, :B)"),
                 {{QStringLiteral("LBNR"), m_lbnr}, {QStringLiteral("D"), m_datum}, {QStringLiteral("T"), m_text},
                  {QStringLiteral("B"), bankNr}});
}

void Sammler::hinzufuegen(const Lastschrift& l)
{
    m_zeilen.push_back(l);
    m_summe = Money::Round2(m_summe + l.betrag);
}

void Sammler::schliessen(int onr)
{
    if (m_zeilen.size() >= 2) {
        m_db.execute(QStringLiteral("update SLEVBUCH set BETRAG=:S, OPBETRAG=:S, ONR=:ONR where LBNR=:LBNR"),
                     {{QStringLiteral("S"), m_summe}, {QStringLiteral("ONR"), onr > 0 ? QVariant(onr) : QVariant()},
                      {QStringLiteral("LBNR"), m_lbnr}});
        for (const Lastschrift& l : m_zeilen)
            markieren(m_db, l, m_lbnr);
        m_nummern << m_lbnr;
    } else {
        m_db.execute(QStringLiteral("delete from SLEVBUCH where LBNR=:LBNR"), {{QStringLiteral("LBNR"), m_lbnr}});
        for (const Lastschrift& l : m_zeilen)
            markieren(m_db, l);
    }
    m_lbnr = 0;
    m_zeilen.clear();
}

void markieren(Database& db, const Lastschrift& l, const QVariant& lbnr)
{
    const bool split = l.splitNr != 0;
    const bool mitSammler = !lbnr.isNull() && lbnr.isValid();
    static const QString kBnr = QStringLiteral("update BUCHUNG set LASTERZEUGT=1 where BNR=:NR");
    static const QString kSplit = QStringLiteral("update BUCHUNG set LASTERZEUGT=1 where SPLITNR=:NR");
    static const QString kBnrL = QStringLiteral("update BUCHUNG set LASTERZEUGT=1, LBNR=:LBNR where BNR=:NR");
    static const QString kSplitL = QStringLiteral("update BUCHUNG set LASTERZEUGT=1, LBNR=:LBNR where SPLITNR=:NR");
    Query& q = db.prepared(mitSammler ? (split ? kSplitL : kBnrL) : (split ? kSplit : kBnr));
    q.bind(QStringLiteral("NR"), split ? l.splitNr : l.bnr);
    if (mitSammler)
        q.bind(QStringLiteral("LBNR"), lbnr);
    q.exec();
}

// ---- Mandates ----------------------------------------------------------------------

QString mandateText(const QString& ordner, const QStringList& eintraege)
{
    QString s = QStringLiteral("Die SEPA-XML-Datei wurde erfolgreich in das Verzeichnis \"") + ordner
        + QStringLiteral("\" erstellt.");
    if (eintraege.isEmpty())
        return s;
    s += QStringLiteral(" Folgende Lastschrift-Mandate müssen geändert werden: \r\r");
    for (const QString& e : eintraege) {
        const QStringList t = e.split(u';');
        if (t.size() < 3)
            continue;
        s += QStringLiteral(" Objekt: ") + QStringLiteral("%1").arg(t[0].toInt(), 3, 10, QLatin1Char('0'))
            + QStringLiteral(", Konto: ") + TVars::KNRToStr(t[1].toInt()) + QStringLiteral(" -> ");
        const int code = t[2].toInt();
        if (code == 0)
            s += QStringLiteral("die erste Lastschrift des Mandates wurde eingezogen, Änderung auf \"wiederkehrende "
                                "Lastschrift\" in den Stammdaten notwendig!");
        else if (code == 2)
            s += QStringLiteral("die letzte Lastschrift des Mandates wurde eingezogen, Entzug der "
                                "Lastschrifteinzugsermächtigung in den Stammdaten notwendig, da Mandat nun ungültig ist!");
        else
            s += QStringLiteral("die einmalige Lastschrift des Mandates wurde eingezogen, Entzug der "
                                "Lastschrifteinzugsermächtigung in den Stammdaten notwendig, da Mandat nun ungültig ist!");
        s += u'\r';
    }
    return s + u'\r' + kFrageMandate;
}

void mandatAendern(Database& db, const QString& eintrag)
{
    const QStringList t = eintrag.split(u';');
    if (t.size() < 3)
        return;
    const int onr = t[0].toInt(), knr = t[1].toInt(), code = t[2].toInt();
    const SqlParams p{{QStringLiteral("ONR"), onr}, {QStringLiteral("KNR"), knr}};
    UnitOfWork uow(db);
    if (knr < 200000) {
        db.execute(code == 0 ? QStringLiteral("update BEWOHNER set SEPA_MAN_ART=1 where ONR=:ONR and KNR=:KNR")
                             : QStringLiteral("update BEWOHNER set SEPA_MAN_ART=0, BLASTJA='N' where ONR=:ONR and KNR=:KNR"),
                   p);
    } else {
        // Every owner person of the holding.
        const QString personen = QStringLiteral(
            "update EIGADR set SEPA_MAN_ART=:A where EIGNR in (select EIGNR from EIGENTUEMER where ONR=:ONR and KNR=:KNR "
            "union select EIGNR2 from EIGENTUEMER where ONR=:ONR and KNR=:KNR union select EIGNR3 from EIGENTUEMER "
            "where ONR=:ONR and KNR=:KNR union select EIGNR4 from EIGENTUEMER where ONR=:ONR and KNR=:KNR "
            "union select EIGNR5 from EIGENTUEMER where ONR=:ONR and KNR=:KNR)");
        SqlParams pa = p;
        pa.insert(QStringLiteral("A"), code == 0 ? 1 : 0);
        db.execute(personen, pa);
        if (code != 0)
            db.execute(QStringLiteral("update EIGENTUEMER set ELASTJA='N' where ONR=:ONR and KNR=:KNR"), p);
    }
    uow.commit();
}

// ---- Runs --------------------------------------------------------------------------

Lauf SEPALauf(Database& db, const std::vector<Lastschrift>& zeilen, const QString& ordner, const QDate& datum,
              const QString& datumText, const QDateTime& jetzt)
{
    Lauf lauf;
    if (!Zahlungsdatei::laufBeginnen(db, datum, Ueberweisungslauf::kMsgSEPAOhneDatum)) {
        lauf.ergebnis = Ergebnis::DatumFehlt;
        return lauf;
    }
    const QString frage =
        QStringLiteral("Für die Erzeugung der SEPA-XML-Datei haben Sie das Datum \"") + datumText
        + QStringLiteral("\" angegeben (siehe im Fenster links unten). ")
        + QStringLiteral("Bitte beachten Sie, dass die Vorlauffristen für erst- und einmalige Lastschriften bei mind. 5 Tagen und ")
        + QStringLiteral("für wiederkehrende bei mind. 2 Tagen VOR Fälligkeit liegen (Quelle: Deutsche Bundesbank). Werden die "
                         "Vorlauffristen nicht eingehalten, kann es sein, dass die Bank die SEPA-XML-Datei nicht "
                         "weiterverarbeitet. Soll das ")
        + QStringLiteral("angegebene Datum als \"Ausführungsdatum\" in die XML-Datei übernommen werden?");
    if (MsgDlg(frage, MsgKind::Confirmation, MsgButton::Yes | MsgButton::No) != mrYes)
        return lauf;

    const SEPAXML::Version version = SEPAXML::version(db);
    std::vector<SEPAXML::Zahlung> zahlungen;
    std::vector<const Lastschrift*> vollstaendig;
    for (const Lastschrift& l : zeilen) {
        if (!l.sepaVollstaendig(version)) {
            ++lauf.unvollstaendig;
            continue;
        }
        SEPAXML::Zahlung z;
        z.betrag = l.betrag;
        z.ageber = l.ageber;
        z.ageberBic = l.ageberBic;
        z.ageberIban = l.ageberIban;
        z.empf = l.empf;
        z.empfBic = l.empfBic;
        z.empfIban = l.empfIban;
        z.vzweck = l.vzweck1 + u' ' + l.vzweck2;
        z.mandatDatum = l.sepaManDat;
        z.mandatId = l.sepaManNr;
        z.creditorId = l.sepaCi;
        z.onr = l.onr;
        z.knr = l.khaben;
        z.bezug = int(vollstaendig.size());
        zahlungen.push_back(std::move(z));
        vollstaendig.push_back(&l);
    }
    if (lauf.unvollstaendig > 0)
        MsgDlg(QStringLiteral("Die SEPA-Datei kann nicht mit allen ausgewählten Umsätzen erzeugt werden. (Anzahl der "
                              "fehlerhaften Umsätze: ")
                   + QString::number(lauf.unvollstaendig) + u')' + QStringLiteral("\r\r")
                   + QStringLiteral("Bitte überprüfen Sie IBAN, BIC und die Daten des Lastschriftenmandats auf "
                                    "vollständigkeit. Desweiteren gehen Sie sicher, dass bei dem Verwalter eine "
                                    "Gläubigernummer angegeben ist!"),
               MsgKind::Information);
    if (zahlungen.empty())
        return lauf;

    const int nachricht = db.scalar(QStringLiteral("select coalesce(max(LBNR), 0) + 1 from SLEVBUCH")).toInt();
    Zahlungsdatei datei(db);
    QStringList mandate;
    SEPAXML::Optionen optionen;
    optionen.zahlungsdatei = &datei;
    optionen.jetzt = jetzt;
    optionen.version = version;
    if (!SEPAXML::schreiben(zahlungen, db, ordner, false, mandate, nachricht, datum, optionen))
        return lauf;

    Aenderungen aenderungen;
    {
        UnitOfWork uow(db);
        Sammler sammler(db, datum, datumText);
        int onr = 0;
        // One collector per payment block of the file (collecting account and
        // sequence type): the bank credits each block as one statement line, so
        // only a collector of the block's sum finds its line.
        int sequenz = -1;
        for (const SEPAXML::Zahlung& z : zahlungen) {
            const Lastschrift* l = vollstaendig[size_t(z.bezug)];
            if (sammler.offen() && (sammler.bankNr() != l->bankNr || sequenz != z.sepaManArt))
                sammler.schliessen(onr);
            if (!sammler.offen()) {
                sammler.beginnen(l->bankNr);
                sequenz = z.sepaManArt;
            }
            sammler.hinzufuegen(*l);
            aenderungen.markiert.emplace_back(*l, l->lastErzeugt);
            onr = l->onr; // the house of the collector's last row
            lauf.erstellt << l->bnr;
        }
        if (sammler.offen())
            sammler.schliessen(onr);
        aenderungen.sammler = sammler.nummern();
        datei.vermerken();
        uow.commit();
    }
    if (!inKraftSetzen(db, datei, aenderungen, lauf))
        return lauf;

    if (mandate.isEmpty()) {
        MsgDlg(mandateText(ordner, mandate), MsgKind::Information);
    } else if (MsgDlg(mandateText(ordner, mandate), MsgKind::Confirmation, MsgButton::Yes | MsgButton::No) == mrYes) {
        for (const QString& e : mandate)
            mandatAendern(db, e);
    }
    return lauf;
}

Lauf DTAUSLauf(Database& db, const std::vector<Lastschrift>& zeilen, const QString& ordner, const QDate& datum,
               const QString& datumText, const QString& schluessel, const std::array<double, 9>& saetze,
               const QString& geldsymbol, bool mitZettel, const Ueberweisungslauf::ZettelDrucken& zettel)
{
    Lauf lauf;
    Zahlungsdatei::aufraeumenUndMelden(db);
    if (zeilen.empty())
        return lauf;
    const QString pfad = QDir(ordner).filePath(DTAUS::kDateiName);
    if (QFileInfo::exists(pfad)
        && MsgDlg(Ueberweisungslauf::dtausVorhandenFrage(ordner), MsgKind::Confirmation, MsgButton::Yes | MsgButton::No)
            != mrYes) {
        MsgDlg(Ueberweisungslauf::kMsgDTAUSAbgebrochen, MsgKind::Information);
        return lauf;
    }
    const QString erstellt = datum.toString(QStringLiteral("ddMMyy"));
    DTAUS::Datei dta(false, true);
    std::vector<Ueberweisungsformulare::Begleitzettel> zettelListe;
    // First the file, one logical file per run of rows of one collecting account;
    // once it is on the disk under its temporary name, the collectors and marks
    // in one unit of work.
    {
        const Lastschrift* erste = nullptr;
        int bank = 0;
        auto abschliessen = [&] {
            const DTAUS::Datei::Abschluss e = dta.abschliessen();
            Ueberweisungsformulare::Begleitzettel b;
            b.art = QStringLiteral("Sammel-Einziehungsauftrag an:");
            b.anzahlText = QStringLiteral("Anzahl der Lastschriften:");
            b.bank = erste->ageberBank;
            b.blz = TVars::RemoveBlanks(erste->ageberBlz);
            b.konto = erste->ageberKonto;
            b.datum = datumText;
            b.anzahl = e.anzahl;
            b.summe = double(e.summen.cent) / 100.0;
            b.summeKonten = double(e.summen.konten);
            b.summeBLZ = double(e.summen.bankleitzahlen);
            b.absender = erste->ageber;
            b.absenderAdresse = Ueberweisungsformulare::adresse(erste->ageberStr, erste->ageberPlzOrt);
            zettelListe.push_back(b);
        };
        for (const Lastschrift& l : zeilen) {
            if (erste && bank != l.bankNr) {
                abschliessen();
                erste = nullptr;
            }
            if (!erste) {
                erste = &l;
                bank = l.bankNr;
                dta.beginnen(dtaText(l.ageber), TVars::RemoveBlanks(l.ageberBlz),
                             TVars::RemoveBlanks(l.ageberKonto), erstellt);
            }
            DTAUS::Zahlung z;
            z.empfBlz = TVars::RemoveBlanks(l.empfBlz);
            z.empfKonto = l.empfKonto;
            z.empfName = dtaText(l.empf);
            z.betrag = l.betrag;
            z.zweck1 = dtaText(VZweckPraefix(l.onr, l.kstrHaben) + u' ' + l.vzweck1);
            z.zweck2 = erweiterungsZeile(l, saetze, geldsymbol);
            z.textschluessel = schluessel;
            dta.zahlung(z);
        }
        abschliessen();
    }
    Zahlungsdatei datei(db);
    if (!datei.vorbereiten(pfad, dta.bytes())) {
        MsgDlg(Ueberweisungslauf::dtausNichtAngelegtText(ordner), MsgKind::Information);
        return lauf;
    }
    Aenderungen aenderungen;
    {
        UnitOfWork uow(db);
        Sammler sammler(db, datum, datumText);
        int onr = 0;
        bool einHaus = true;
        for (const Lastschrift& l : zeilen) {
            if (sammler.offen() && sammler.bankNr() != l.bankNr)
                sammler.schliessen(einHaus ? onr : 0);
            if (!sammler.offen()) {
                onr = l.onr;
                einHaus = true;
                sammler.beginnen(l.bankNr);
            }
            einHaus = einHaus && l.onr == onr;
            sammler.hinzufuegen(l);
            aenderungen.markiert.emplace_back(l, l.lastErzeugt);
            lauf.erstellt << l.bnr;
        }
        sammler.schliessen(einHaus ? onr : 0);
        aenderungen.sammler = sammler.nummern();
        datei.vermerken();
        uow.commit();
    }
    if (!inKraftSetzen(db, datei, aenderungen, lauf))
        return lauf;
    if (mitZettel && zettel)
        for (const auto& b : zettelListe)
            zettel(b);
    return lauf;
}

QString QIFDateiName(const QString& konto, const QDate& heute)
{
    return QStringLiteral("LOnl_Kto_") + konto + QStringLiteral("_vom_") + heute.toString(QStringLiteral("dd_MM_yy"))
        + QStringLiteral(".qif");
}

Lauf QIFLauf(Database& db, const std::vector<Lastschrift>& zeilen, const QString& ordner, const QDate& datum,
             const QDate& heute)
{
    Lauf lauf;
    Zahlungsdatei::aufraeumenUndMelden(db);
    if (zeilen.empty())
        return lauf;
    // One file per run of rows of one collecting account.
    struct Datei {
        QString pfad;
        std::vector<QIF::Buchung> buchungen;
    };
    std::vector<Datei> dateien;
    int bank = 0;
    for (const Lastschrift& l : zeilen) {
        if (dateien.empty() || l.bankNr != bank) {
            bank = l.bankNr;
            dateien.push_back({QDir(ordner).filePath(QIFDateiName(l.ageberKonto, heute)), {}});
        }
        QIF::Buchung b;
        b.datum = datum;
        b.betrag = l.betrag;
        b.nummer = QStringLiteral("LOnl");
        b.empfaenger = l.empf;
        b.memo = l.vzweck1;
        b.kategorie = l.vzweck1;
        dateien.back().buchungen.push_back(std::move(b));
    }
    std::vector<std::unique_ptr<Zahlungsdatei>> ausstehend;
    for (const Datei& d : dateien) {
        auto f = std::make_unique<Zahlungsdatei>(db);
        QString fehler;
        if (!f->vorbereiten(d.pfad, QIF::bankDatei(d.buchungen), &fehler)) {
            MsgDlg(fehler, MsgKind::Information);
            return lauf; // the files prepared so far go with their holders
        }
        ausstehend.push_back(std::move(f));
    }
    Aenderungen aenderungen;
    {
        UnitOfWork uow(db);
        for (const Lastschrift& l : zeilen) {
            markieren(db, l);
            aenderungen.markiert.emplace_back(l, l.lastErzeugt);
            lauf.erstellt << l.bnr;
        }
        for (auto& f : ausstehend)
            f->vermerken();
        uow.commit();
    }
    for (auto& f : ausstehend) {
        QString fehler;
        const QString pfad = f->ziel();
        if (!f->inKraftSetzen(&fehler)) {
            for (const QString& p : std::as_const(lauf.dateien))
                QFile::remove(p);
            lauf.dateien.clear();
            // The marks and every note of the run in one unit; then the files go.
            {
                UnitOfWork uow(db);
                aenderungen.zuruecknehmenOhneMeldung(db, nullptr);
                for (auto& g : ausstehend)
                    g->notizZuruecknehmen();
                uow.commit();
            }
            for (auto& g : ausstehend)
                g->verwerfen();
            MsgDlg(fehler, MsgKind::Information);
            lauf.erstellt.clear();
            return lauf;
        }
        lauf.dateien << pfad;
    }
    lauf.ergebnis = Ergebnis::Erstellt;
    return lauf;
}

}
