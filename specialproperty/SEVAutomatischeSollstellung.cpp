#include "specialproperty/SEVAutomatischeSollstellung.h"
#include "core/Messages.h"
#include "core/Money.h"
#include "core/TVars.h"
#include "core/db/Database.h"
#include "core/db/DbError.h"
#include "core/db/UnitOfWork.h"
#include "core/datamod/TMain_DM.h"
#include "core/datamod/TU1_DM.h"
#include "receivables/Sollstellungslauf.h"
#include "specialproperty/SEVRegeln.h"

#include <QLoggingCategory>
#include <cmath>

namespace domv {

namespace {

Q_LOGGING_CATEGORY(lcSEVSoll, "domvira.specialproperty.sollstellung")

const QString kNeueZeile = QStringLiteral("000000000000");
const QString kMarkeLesen = QStringLiteral("select SMONAT from SEVSOLLGEST where ONR=:ONR and JAHR=:JAHR");
const QString kMarkeSchreiben =
    QStringLiteral("update or insert into SEVSOLLGEST (ONR, JAHR, SMONAT) values (:ONR, :JAHR, :S) matching (ONR, JAHR)");

int ganz(const QVariant& v, int leer = 0)
{
    return v.isNull() ? leer : v.toInt();
}

double zahl(const QVariant& v)
{
    return v.isNull() ? 0.0 : v.toDouble();
}

}

const QString SEVAutomatischeSollstellung::kMsgAndererMonat =
    QStringLiteral("Das Datum der zu erzeugenden Sollbuchungen liegt nicht im Monat der Sollstellung. Fortfahren?");
const QString SEVAutomatischeSollstellung::kMsgErneut =
    QStringLiteral("Die Sollstellungen für diesen Monat wurden bereits durchgeführt. Sind Sie sicher, dass Sie die Sollstellung "
                   "erneut durchführen wollen?");
const QString SEVAutomatischeSollstellung::kMsgTeilweise =
    QStringLiteral("Die Sollstellung für diesen Monat wurden bereits für einige Häuser durchgeführt (siehe Schalter \"?\").");
const QString SEVAutomatischeSollstellung::kMsgNochNicht =
    QStringLiteral("Wollen Sie die Sollstellung für die noch nicht sollgestellten Häuser durchführen?");
const QString SEVAutomatischeSollstellung::kMsgAlleErneut =
    QStringLiteral("Sind Sie sicher, dass Sie alle Häuser erneut sollstellen möchten?");
const QString SEVAutomatischeSollstellung::kMsgFehler =
    QStringLiteral("Ein Fehler ist aufgetreten. Automatische Sollstellung kann nicht durchgeführt werden.");

QString SEVAutomatischeSollstellung::KeineVertraegeText(const QDate& von, const QDate& bis)
{
    return QStringLiteral("Für den Zeitraum ") + von.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(" bis ")
           + bis.toString(QStringLiteral("dd.MM.yyyy"))
           + QStringLiteral(" sind keine Verträge vorhanden. Keine automatische Sollstellung möglich.");
}

QString SEVAutomatischeSollstellung::FlaecheFehltText(int onr, int sevknr, const QString& eigentuemer)
{
    return QStringLiteral("Automatische Sollstellung kann nicht durchgeführt werden.\r\rFür den Vertrag ") + TVars::KNRToStr(sevknr)
           + u' ' + eigentuemer + QStringLiteral(" wurde Garantiemiete/m² vereinbart.") + u'\r'
           + QStringLiteral("Bitte geben Sie für Haus ") + QString::number(onr) + QStringLiteral(", Wohnung ")
           + QString::number(SEVRegeln::einheitDesVertrags(sevknr))
           + QStringLiteral(" unter Register Verwaltung -> Gruppe Wohnung -> Schalter Daten -> Register Anteile die m² der "
                            "Wohnung ein!");
}

QString SEVAutomatischeSollstellung::ErgebnisText(int anzahl, bool einzel)
{
    if (anzahl == 0)
        return QStringLiteral("Es wurden keine Verträge sollgestellt.");
    const QString kopf = anzahl == 1 || einzel ? QStringLiteral("Es wurde 1 Vertrag sollgestellt.")
                                               : QStringLiteral("Es wurden %1 Verträge sollgestellt.").arg(anzahl);
    return kopf + QStringLiteral("\r\r")
           + QStringLiteral("Sie können jetzt zur weiteren Verarbeitung in das Register \"Überweisungen/Lastschriften\"") + u'\r'
           + QStringLiteral("wechseln oder \"Sollstellungen buchen.\"");
}

double SEVAutomatischeSollstellung::ProzentGebuehr(double basis, double prozent, const QVariant& minimum, const QVariant& maximum)
{
    if (basis == 0.0 || prozent == 0.0)
        return 0.0;
    double f = prozent / 100.0 * basis;
    if (!minimum.isNull() && minimum.toDouble() > f)
        f = minimum.toDouble();
    else if (!maximum.isNull() && maximum.toDouble() < f)
        f = maximum.toDouble();
    return f;
}

// The columns of a contract that its rules read.
struct SEVAutomatischeSollstellung::Vertrag {
    int onr = 0;
    int sevknr = 0;
    int eigknr = 0;
    int eignr = 0;
    int mietberechnung = 0;
    int mietgarantieart = 0;
    int mietvzarten = 0;
    double mietfestbetrag = 0;
    double mieteqm = 0;
    int uschlqm = 0;
    double verwprozdermiete = 0;
    int verwvzarten = 0;
    int verwprozart = 0;
    QVariant verwprozmin, verwprozmax;
    double verwfestbetrag = 0;
    double verwprozmietels = 0;
    int verwprozartls = 0;
    QVariant verwprozminls, verwprozmaxls;
    double verwfestbetragls = 0;
    int verwmwstsatz = -1;
    int hgweg = 0;
    double hgbetrag = 0;
    int hgsoll = 0;
    int hgmonat = 0;
    int hgaktion = 0;
    int srlart = 0;
    double srlproz = 0;
    QVariant srlprozmax;
    double srlfestbetrag = 0;
    int letztjahrmon = 0;
    QVariant sevbanknr;
    // The owner's names and the unit's name, read with the contract for its texts.
    QString name, vorname, einheit;
    // The unit's area of a guaranteed rent, read before the run.
    double qm = 0;

    // The contract's columns in the order lesen takes them, the owner's and the unit's names after them.
    static QString spalten()
    {
        return QStringLiteral("S.ONR, S.SEVKNR, S.EIGKNR, S.EIGNR, S.MIETBERECHNUNG, S.MIETGARANTIEART, S.MIETVZARTEN, S.MIETFESTBETRAG, "
                              "S.MIETEQM, S.USCHLQM, S.VERWPROZDERMETE, S.VERWVZARTEN, S.VERWPROZART, S.VERWPROZMINBETRAG, "
                              "S.VERWPROZMAXBETRAG, S.VERWFESTBETRAG, S.VERWPROZMIETELS, S.VERWPROZARTLS, S.VERWPROZMINLS, "
                              "S.VERWPROZMAXLS, S.VERWFESTBETRAGLS, S.VERWMWSTSATZ, S.HGWEG, S.HGBETRAG, S.HGSOLL, S.HGMONAT, "
                              "S.HGAKTION, S.SRLART, S.SRLPROZ, S.SRLPROZMAXBETRAG, S.SRLFESTBETRAG, S.LETZTJAHRMON, S.SEVBANKNR, "
                              "A.ENAME, A.EVNAME, W.EBEZ");
    }

    static Vertrag lesen(const Query& q)
    {
        Vertrag v;
        int n = 0;
        auto i = [&](int leer = 0) { return ganz(q.value(n++), leer); };
        auto d = [&] { return zahl(q.value(n++)); };
        auto w = [&] { return q.value(n++); };
        v.onr = i();
        v.sevknr = i();
        v.eigknr = i();
        v.eignr = i();
        v.mietberechnung = i();
        v.mietgarantieart = i();
        v.mietvzarten = i();
        v.mietfestbetrag = d();
        v.mieteqm = d();
        v.uschlqm = i();
        v.verwprozdermiete = d();
        v.verwvzarten = i();
        v.verwprozart = i();
        v.verwprozmin = w();
        v.verwprozmax = w();
        v.verwfestbetrag = d();
        v.verwprozmietels = d();
        v.verwprozartls = i();
        v.verwprozminls = w();
        v.verwprozmaxls = w();
        v.verwfestbetragls = d();
        v.verwmwstsatz = i(-1);
        v.hgweg = i();
        v.hgbetrag = d();
        v.hgsoll = i();
        v.hgmonat = i();
        v.hgaktion = i();
        v.srlart = i();
        v.srlproz = d();
        v.srlprozmax = w();
        v.srlfestbetrag = d();
        v.letztjahrmon = i();
        v.sevbanknr = w();
        v.name = w().toString();
        v.vorname = w().toString();
        v.einheit = w().toString();
        return v;
    }
};

SEVAutomatischeSollstellung::SEVAutomatischeSollstellung(Database& db, TVars& vars, TMain_DM& dm)
    : m_db(db)
    , m_vars(vars)
    , m_dm(dm)
    , m_zahlen(db, dm)
{
}

std::array<int, 12> SEVAutomatischeSollstellung::MonatsstatusLaden(int jahr)
{
    std::array<bool, 12> alle;
    std::array<bool, 12> keiner;
    alle.fill(true);
    keiner.fill(true);
    const QList<int> auswahl = AlleObjekte ? HausListe : QList<int>{HausONR};
    QList<int> fehlend;
    {
        // The year's marks of every house in one read; the choice picks its own.
        QHash<int, QString> marken;
        Query& q = m_db.prepared(QStringLiteral("select ONR, SMONAT from SEVSOLLGEST where JAHR=:JAHR"));
        q.bind(QStringLiteral("JAHR"), jahr);
        q.exec();
        while (q.next())
            marken.insert(q.value(0).toInt(), q.value(1).toString());
        q.close();
        for (int onr : auswahl) {
            const auto it = marken.constFind(onr);
            if (it != marken.cend()) {
                for (int m = 0; m < 12; ++m) {
                    if (it->mid(m, 1) == QLatin1String("1"))
                        keiner[size_t(m)] = false;
                    else
                        alle[size_t(m)] = false;
                }
            } else {
                alle.fill(false);
                fehlend << onr;
            }
        }
    }
    if (!fehlend.isEmpty()) {
        UnitOfWork uow(m_db);
        Query& q = m_db.prepared(kMarkeSchreiben);
        for (int onr : fehlend) {
            q.bind({{QStringLiteral("ONR"), onr}, {QStringLiteral("JAHR"), jahr}, {QStringLiteral("S"), kNeueZeile}});
            q.exec();
        }
        uow.commit();
    }
    std::array<int, 12> status{};
    for (size_t m = 0; m < 12; ++m)
        status[m] = !alle[m] && !keiner[m] ? Teilweise : alle[m] ? AlleHaeuser : KeinHaus;
    Monatsstatus = status;
    return status;
}

bool SEVAutomatischeSollstellung::MonatMarkiert(int onr)
{
    const QVariant s = SEVMietzahlen::Wert(m_db, kMarkeLesen, {{QStringLiteral("ONR"), onr}, {QStringLiteral("JAHR"), Jahr}});
    return s.toString().mid(Monat - 1, 1) == QLatin1String("1");
}

void SEVAutomatischeSollstellung::MonatMarkieren(int onr)
{
    const QVariant alt = SEVMietzahlen::Wert(m_db, kMarkeLesen, {{QStringLiteral("ONR"), onr}, {QStringLiteral("JAHR"), Jahr}});
    QString s = alt.isValid() && !alt.isNull() ? alt.toString() : kNeueZeile;
    s = s.leftJustified(12, u'0', true);
    s[Monat - 1] = u'1';
    Query& q = m_db.prepared(kMarkeSchreiben);
    q.bind({{QStringLiteral("ONR"), onr}, {QStringLiteral("JAHR"), Jahr}, {QStringLiteral("S"), s}});
    q.exec();
}

QString SEVAutomatischeSollstellung::eigentuemerText(const Vertrag& v)
{
    return SEVRegeln::eigentuemerText(v.eigknr, v.name, v.vorname, v.einheit);
}

SEVAutomatischeSollstellung::Ausgang SEVAutomatischeSollstellung::AutomatischeSollstellung(bool einzel, int onr, int sevknr)
{
    m_anzahl = 0;
    const QString text = DatumText.trimmed();
    m_datum = QDate::fromString(text, QStringLiteral("dd.MM.yyyy"));
    if (!m_datum.isValid()) {
        MsgDlg(QStringLiteral("Bitte geben Sie ein gültiges Datum in der Form \"TT.MM.JJJJ\" ein."), MsgKind::Information);
        return Ausgang::Abgebrochen;
    }
    if (m_datum < QDate(1882, 1, 2) || m_datum > QDate(2100, 1, 2)) {
        MsgDlg(QStringLiteral("Das Datum ") + text + QStringLiteral(" ist kein gültiges Datum. Bitte ein gültiges Datum eingeben."),
               MsgKind::Information);
        return Ausgang::Abgebrochen;
    }
    if (text.mid(3, 2) != QStringLiteral("%1").arg(Monat, 2, 10, QLatin1Char('0'))
        && MsgDlg(kMsgAndererMonat, MsgKind::Confirmation, MsgButton::Yes | MsgButton::No) != mrYes)
        return Ausgang::Abgebrochen;
    m_von = QDate(Jahr, Monat, 1);
    m_bis = QDate(Jahr, Monat, m_von.daysInMonth());
    m_jahrMonat = Jahr * 100 + Monat;
    m_zahlen.Sollstellungsdatum = m_datum;
    m_zahlen.JahrMonat = m_jahrMonat;
    m_geladenesHaus = 0;

    try {
        bool nurOffene = false;
        if (!einzel) {
            switch (MonatsstatusLaden(Jahr)[size_t(Monat - 1)]) {
            case AlleHaeuser:
                if (MsgDlg(kMsgErneut, MsgKind::Warning, MsgButton::Yes | MsgButton::No) != mrYes)
                    return Ausgang::Abgebrochen;
                break;
            case Teilweise:
                MsgDlg(kMsgTeilweise, MsgKind::Information);
                if (MsgDlg(kMsgNochNicht, MsgKind::Information, MsgButton::Yes | MsgButton::No) == mrYes)
                    nurOffene = true;
                else if (MsgDlg(kMsgAlleErneut, MsgKind::Warning, MsgButton::Yes | MsgButton::No) == mrNo)
                    return Ausgang::Abgebrochen;
                break;
            default:
                break;
            }
        }

        // The contracts of the run, house by house.
        QList<Vertrag> vertraege;
        {
            // The owner's and the unit's names come along for the texts of every item and the progress.
            const QString select = QStringLiteral("select ") + Vertrag::spalten()
                                   + QStringLiteral(" from SEVERTRAG S left join EIGADR A on A.EIGNR=S.EIGNR "
                                                    "left join WOHNUNG W on W.ONR=S.ONR and W.ENR=(S.SEVKNR-300000)/100 ");
            Query q(m_db, select
                              + (einzel ? QStringLiteral("where S.ONR=:ONR and S.SEVKNR=:SEVKNR")
                                 : AlleObjekte
                                     ? QStringLiteral("where S.DATUMVON<=:DTBIS and S.DATUMBIS>=:DTVON order by S.ONR, S.EIGKNR")
                                     : QStringLiteral("where S.DATUMVON<=:DTBIS and S.DATUMBIS>=:DTVON and S.ONR=:ONR "
                                                      "order by S.ONR, S.EIGKNR")));
            if (einzel) {
                q.bind(QStringLiteral("ONR"), onr);
                q.bind(QStringLiteral("SEVKNR"), sevknr);
            } else {
                q.bind(QStringLiteral("DTVON"), m_von);
                q.bind(QStringLiteral("DTBIS"), m_bis);
                if (!AlleObjekte)
                    q.bind(QStringLiteral("ONR"), HausONR);
            }
            q.exec();
            while (q.next()) {
                Vertrag v = Vertrag::lesen(q);
                // "Alle Objekte" are the houses of the window's list, never every house.
                if (!einzel && AlleObjekte && !HausListe.contains(v.onr))
                    continue;
                vertraege.append(v);
            }
        }
        if (vertraege.isEmpty()) {
            MsgDlg(KeineVertraegeText(m_von, m_bis), MsgKind::Information);
            return Ausgang::KeineVertraege;
        }
        // The area a guaranteed rent is reckoned by, read once for the check and the items.
        for (Vertrag& v : vertraege) {
            if (v.mietgarantieart <= 0)
                continue;
            v.qm = m_zahlen.WohnungQM(v.onr, SEVRegeln::einheitDesVertrags(v.sevknr), v.uschlqm);
            if (!(v.qm > 0)) {
                MsgDlg(FlaecheFehltText(v.onr, v.sevknr, eigentuemerText(v)), MsgKind::Information);
                return Ausgang::FlaecheFehlt;
            }
        }

        if (einzel) {
            const Vertrag& v = vertraege.front();
            // A second run of the same month would write every item twice.
            if (v.letztjahrmon == m_jahrMonat && MsgDlg(kMsgErneut, MsgKind::Warning, MsgButton::Yes | MsgButton::No) != mrYes)
                return Ausgang::Abgebrochen;
            UnitOfWork uow(m_db);
            HausLesen(v.onr);
            if (Fortschritt)
                Fortschritt(1, 1, QStringLiteral("Vertrag %1 - ").arg(v.onr, 3, 10, QLatin1Char('0')) + TVars::KNRToStr(v.sevknr) + u' '
                                      + eigentuemerText(v));
            VertragSollstellen(v);
            uow.commit();
            m_anzahl = 1;
        } else {
            int position = 0;
            QList<int> bearbeitet;
            for (qsizetype i = 0; i < vertraege.size();) {
                const int haus = vertraege[i].onr;
                qsizetype ende = i;
                while (ende < vertraege.size() && vertraege[ende].onr == haus)
                    ++ende;
                bearbeitet << haus;
                if (nurOffene && MonatMarkiert(haus)) {
                    position += int(ende - i);
                    i = ende;
                    continue;
                }
                UnitOfWork uow(m_db);
                // The mark first: it holds the house's row against a second workstation's run.
                MonatMarkieren(haus);
                HausLesen(haus);
                for (; i < ende; ++i) {
                    const Vertrag& v = vertraege[i];
                    if (Fortschritt)
                        Fortschritt(++position, int(vertraege.size()),
                                    QStringLiteral("Vertrag %1 - ").arg(v.onr, 3, 10, QLatin1Char('0')) + TVars::KNRToStr(v.sevknr)
                                        + u' ' + eigentuemerText(v));
                    VertragSollstellen(v);
                    ++m_anzahl;
                }
                uow.commit();
            }
            // The houses of the choice without a contract in the month are done as well.
            const QList<int> auswahl = AlleObjekte ? HausListe : QList<int>{HausONR};
            UnitOfWork uow(m_db);
            for (int haus : auswahl)
                if (!bearbeitet.contains(haus))
                    MonatMarkieren(haus);
            uow.commit();
            Monatsstatus[size_t(Monat - 1)] = AlleHaeuser;
        }
    } catch (const std::exception& e) {
        // The guards have undone the house at hand; the houses before stay done.
        qCWarning(lcSEVSoll) << "Automatische Sollstellung:" << e.what();
        if (Fertig)
            Fertig();
        MsgDlg(kMsgFehler, MsgKind::Information);
        return Ausgang::Fehler;
    }
    if (Fertig)
        Fertig();
    MsgDlg(ErgebnisText(m_anzahl, einzel), MsgKind::Information);
    return Ausgang::Erstellt;
}

void SEVAutomatischeSollstellung::HausLaden(int onr)
{
    if (m_geladenesHaus == onr)
        return;
    m_vars.LoadVZArten(onr, m_db);
    m_termin = m_zahlen.HausgeldTermin(onr);
    m_geladenesHaus = onr;
}

void SEVAutomatischeSollstellung::HausLesen(int onr)
{
    m_haus.clear();
    Query& q = m_db.prepared(QStringLiteral(
        "select S.SEVKNR, S.BELEGNR, B.KNR, B.VBEGINN, B.VENDE, B.BEWSTATUS from SEVERTRAG S "
        "left join BEWOHNER B on B.ONR=S.ONR and B.KNR=100000+(S.SEVKNR-300000)/100*100 where S.ONR=:ONR"));
    q.bind(QStringLiteral("ONR"), onr);
    q.exec();
    while (q.next()) {
        Hausvertrag h;
        h.beleg = ganz(q.value(1));
        if (!q.isNull(2))
            h.bewohner = SEVMietzahlen::BewohnersatzLesen(q, 2);
        m_haus.insert(q.value(0).toInt(), h);
    }
    q.close();
    m_hausStand = m_zahlen.Fremdgutschriften();
}

void SEVAutomatischeSollstellung::VertragSollstellen(const Vertrag& v)
{
    const int enr = SEVRegeln::einheitDesVertrags(v.sevknr);
    const Hausvertrag haus = m_haus.value(v.sevknr);
    // The counter as stored in the house's unit of work (not as the contracts
    // were selected: another workstation's items may have moved it since); a
    // rent credit written into another contract of the house moves it too.
    m_beleg = m_zahlen.Fremdgutschriften() == m_hausStand
                  ? haus.beleg
                  : ganz(SEVMietzahlen::Wert(m_db, QStringLiteral("select BELEGNR from SEVERTRAG where ONR=:ONR and SEVKNR=:S"),
                                             {{QStringLiteral("ONR"), v.onr}, {QStringLiteral("S"), v.sevknr}}));
    const QString monatKurz = QStringLiteral("%1.%2").arg(Monat, 2, 10, QLatin1Char('0')).arg(Jahr % 100, 2, 10, QLatin1Char('0'));
    const QString monatLang = Sollstellungslauf::MonatsName(Monat) + u' ' + QString::number(Jahr);
    QString bezeichnung;
    auto vertragText = [&] {
        if (bezeichnung.isNull())
            bezeichnung = TU1_DM::SEVKontoBezeichnung(v.sevknr, v.name, v.vorname, v.einheit);
        return bezeichnung;
    };
    auto schreiben = [&](int knr, double betrag, const QString& text, const QVariant& status, bool gebucht) {
        SEVMietzahlen::Posten p;
        p.onr = v.onr;
        p.sevknr = v.sevknr;
        p.knr = knr;
        p.sevbanknr = v.sevbanknr;
        p.datum = m_datum;
        p.buchdatum = gebucht ? QVariant(m_datum) : QVariant();
        p.betrag = betrag;
        p.belegnr = ++m_beleg;
        p.text = text.left(70);
        p.jahrMonat = m_jahrMonat;
        p.status = status;
        m_zahlen.PostenSchreiben(p);
    };
    auto mitVertrag = [&](const QString& text) { return text + u' ' + vertragText(); };

    // 1. Rent credit.
    double r = 0.0;
    switch (v.mietberechnung) {
    case 0:
        r = m_zahlen.IstMieteMonat(v.onr, enr, v.mietvzarten, m_von, m_bis, v.sevknr, true);
        break;
    case 1:
        r = m_zahlen.SollMieteMonat(v.onr, enr, v.mietvzarten, m_von, m_bis);
        break;
    case 2:
        r = v.mietfestbetrag;
        break;
    default:
        break;
    }
    const double miete = r;
    // 2. Rent guarantee: the difference to the guaranteed rent, which then counts.
    const bool garantie = v.mietgarantieart > 0;
    if (garantie) {
        const double g = Money::Round2(v.mieteqm * v.qm);
        const double d = Money::Round2(r - g);
        if (std::fabs(r - g) > 0.0001) {
            QString t;
            if (v.mietgarantieart == 1)
                t = d >= 0 ? QStringLiteral("Mehrerlös über Garantiemiete  für Monat ") : QStringLiteral("Fehlbetrag aus Garantiemiete  für Monat ");
            else
                t = d >= 0 ? QStringLiteral("Mietzuschuß über Mindestmietgarantie  für Monat ")
                           : QStringLiteral("Fehlbetrag aus Mindestmietgarantie  für Monat ");
            schreiben(v.mietgarantieart == 1 ? SEVRegeln::Mehrerloes : SEVRegeln::Mietzuschuss, d, t + monatLang, SEVRegeln::Gebucht, true);
        }
        r = g;
    }
    // 3.
    if (r != 0.0)
        schreiben(SEVRegeln::Mietgutschrift, r,
                  SEVRegeln::artName(SEVRegeln::Mietgutschrift)
                      + (garantie ? QStringLiteral(" Garantiemiete für Monat ") : QStringLiteral(" für Monat ")) + monatLang,
                  QVariant(), true);

    // 4. and 5. The administrator's fee, let or vacant.
    const SEVMietzahlen::Bewohner bewohner = m_zahlen.BewohnerImMonat(v.onr, enr, m_von, m_bis, haus.bewohner);
    double f = 0.0;
    if (bewohner.vermietet) {
        if (v.verwprozart == 2) {
            f = v.verwfestbetrag;
        } else {
            double basis = 0.0;
            const bool gleicheMiete = !garantie && v.mietvzarten == v.verwvzarten
                                      && ((v.verwprozart == 0 && v.mietberechnung == 1) || (v.verwprozart == 1 && v.mietberechnung == 0));
            if (gleicheMiete)
                basis = miete;
            else if (v.mietberechnung == 2)
                basis = v.mietfestbetrag;
            else if (v.verwprozart == 0)
                basis = m_zahlen.SollMieteMonat(v.onr, enr, v.verwvzarten, m_von, m_bis);
            else
                basis = m_zahlen.IstMieteMonat(v.onr, enr, v.verwvzarten, m_von, m_bis, v.sevknr, false);
            f = ProzentGebuehr(basis, v.verwprozdermiete, v.verwprozmin, v.verwprozmax);
        }
    } else if (v.verwprozartls == 1) {
        f = v.verwfestbetragls;
    } else {
        double basis = 0.0;
        if (bewohner.gefunden) {
            HausLaden(v.onr);
            basis = m_zahlen.VZSummeBewohner(v.onr, bewohner.knr, v.verwvzarten, m_von);
        }
        f = ProzentGebuehr(basis, v.verwprozmietels, v.verwprozminls, v.verwprozmaxls);
    }
    if (f != 0.0) {
        if (v.verwmwstsatz >= 0 && v.verwmwstsatz <= 7)
            f = f * (1.0 + m_vars.MwStSatz[size_t(v.verwmwstsatz + 1)]);
        f = Money::Round2(f);
        if (f != 0.0)
            schreiben(SEVRegeln::Verwalterverguetung, f, mitVertrag(QStringLiteral("Verwaltervergütung ") + monatKurz), SEVRegeln::Offen, false);
    }

    // 6. and 7. House money and what happens when the sub-ledger cannot carry it.
    if (v.hgweg != 2) {
        double h = 0.0;
        if (v.hgweg == 0) {
            HausLaden(v.onr);
            if (SEVMietzahlen::HausgeldFaellig(m_termin.code, m_termin.position, Monat))
                h = Money::Round2(m_zahlen.HausgeldEigentuemer(v.onr, v.eigknr, m_datum));
        } else if (SEVMietzahlen::HausgeldFaellig(v.hgsoll + 1, v.hgmonat + 1, Monat)) {
            h = v.hgbetrag;
        }
        bool unterdeckung = !garantie && r < h && m_zahlen.VertragSaldo(v.onr, v.sevknr) < h;
        if (unterdeckung) {
            if (v.hgaktion == 0) {
                schreiben(SEVRegeln::SonstigeEinnahmen, h, mitVertrag(QStringLiteral("Hausgeld WEG ") + monatKurz + QStringLiteral(" (Unterdeckung)")),
                          SEVRegeln::Offen, false);
                if (f != 0.0)
                    schreiben(SEVRegeln::SonstigeEinnahmen, f,
                              mitVertrag(QStringLiteral("Verwaltervergütung ") + monatKurz + QStringLiteral(" (Unterdeckung)")),
                              SEVRegeln::Offen, false);
                unterdeckung = false;
            } else if (v.hgaktion == 2 && m_zahlen.SonderruecklageSaldo(v.onr, v.sevknr) >= h) {
                schreiben(SEVRegeln::ZufuehrungSonderruecklage, -h,
                          mitVertrag(QStringLiteral("Entnahme aus Sonderrücklage für Zahlung Hausgeld ") + monatKurz), SEVRegeln::Gebucht,
                          true);
                unterdeckung = false;
                if (f != 0.0 && m_zahlen.SonderruecklageSaldo(v.onr, v.sevknr) >= f)
                    schreiben(SEVRegeln::ZufuehrungSonderruecklage, -f,
                              mitVertrag(QStringLiteral("Entnahme aus Sonderrücklage für Verwaltervergütung ") + monatKurz),
                              SEVRegeln::Gebucht, true);
            }
        }
        if (h != 0.0 && !unterdeckung)
            schreiben(SEVRegeln::HausgeldAnWEG, h, mitVertrag(QStringLiteral("Hausgeld an WEG ") + monatKurz), SEVRegeln::Offen, false);
    }

    // 8. Special reserve.
    double s = 0.0;
    if (v.srlart == 0) {
        s = v.srlproz > 0 && r > 0 ? v.srlproz / 100.0 * r : 0.0;
        if (!v.srlprozmax.isNull() && v.srlprozmax.toDouble() < s)
            s = v.srlprozmax.toDouble();
    } else if (v.srlart == 1) {
        s = v.srlfestbetrag;
    }
    if (r > s && s != 0.0 && Money::Round2(s) != 0.0)
        schreiben(SEVRegeln::ZufuehrungSonderruecklage, Money::Round2(s), mitVertrag(QStringLiteral("Sonderrücklage ") + monatKurz),
                  SEVRegeln::Gebucht, true);

    Query& ende = m_db.prepared(QStringLiteral("update SEVERTRAG set BELEGNR=:B, LETZTJAHRMON=:J where ONR=:ONR and SEVKNR=:S"));
    ende.bind({{QStringLiteral("B"), m_beleg}, {QStringLiteral("J"), m_jahrMonat}, {QStringLiteral("ONR"), v.onr},
               {QStringLiteral("S"), v.sevknr}});
    ende.exec();
}

}
