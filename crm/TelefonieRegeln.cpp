#include "crm/TelefonieRegeln.h"

#include "core/IniFile.h"
#include "core/TVarsRoutines.h"
#include "core/db/UnitOfWork.h"
#include "crm/TOBEInfo.h"
#include "crm/Tcrm_DM.h"

namespace domv {

namespace {

const QString kTelefonDatumFormat = QStringLiteral("dd.MM.yyyy hh:mm:ss");

// "Name, Vorname, Zusatz" of the parts that are not empty.
QString telefonAnzeigeName(const QString& name, const QString& vorname, const QString& zusatz)
{
    QString r = name.trimmed();
    for (const QString& teil : {vorname.trimmed(), zusatz.trimmed()})
        if (!teil.isEmpty())
            r += QStringLiteral(", ") + teil;
    return r;
}

int telefonZahl(const QVariant& v) { return v.isNull() ? -1 : v.toInt(); }

}

TelefonieRegeln::Anrufer TelefonieRegeln::AnruferSuchen(Database& db, const QString& nummer)
{
    Anrufer a;
    const qint64 n = TVarsRoutines::PhoneToNumber(nummer);
    if (n == 0)
        return a;
    a.seite = Seite::KeineNummer;
    int bid = -1, eid = -1, liefid = -1;
    {
        Query q(db, QStringLiteral("select BID, EID, LIEFID from TAPITEL where TEL1 = :N or TEL2 = :N or TEL3 = :N order by TID"));
        q.bind(QStringLiteral("N"), double(n));
        q.exec();
        if (!q.next())
            return a;
        bid = telefonZahl(q.value(0));
        eid = telefonZahl(q.value(1));
        liefid = telefonZahl(q.value(2));
    }
    // A row whose address was deleted still names its kind; its page stays empty.
    if (bid != -1) {
        a.seite = Seite::Bewohner;
        a.kategorie = QStringLiteral("Bewohner");
        a.id = bid;
        a.name.clear();
        Query q(db, QStringLiteral("select ONR, KNR, BNAME, BVNAME, BZUSATZ from BEWOHNER where ID = :ID"));
        q.bind(QStringLiteral("ID"), bid);
        q.exec();
        if (q.next()) {
            a.onr = telefonZahl(q.value(0));
            a.bknr = telefonZahl(q.value(1));
            a.name = telefonAnzeigeName(q.value(2).toString(), q.value(3).toString(), q.value(4).toString());
            a.notizName = (q.value(2).toString() + QLatin1Char(' ') + q.value(3).toString()).trimmed();
        }
    } else if (eid != -1) {
        a.seite = Seite::Eigentuemer;
        a.kategorie = QStringLiteral("Eigentümer");
        a.id = eid;
        a.name.clear();
        Query q(db, QStringLiteral("select EIGNR, ENAME, EVNAME, EZUSATZ from EIGADR where EIGNR = :ID"));
        q.bind(QStringLiteral("ID"), eid);
        q.exec();
        if (q.next()) {
            a.eknr = telefonZahl(q.value(0));
            a.name = telefonAnzeigeName(q.value(1).toString(), q.value(2).toString(), q.value(3).toString());
            a.notizName = (q.value(1).toString() + QLatin1Char(' ') + q.value(2).toString()).trimmed();
        }
    } else if (liefid != -1) {
        a.seite = Seite::Kontakt;
        a.kategorie = QStringLiteral("Kontakt/Lieferant");
        a.id = liefid;
        a.name.clear();
        Query q(db, QStringLiteral("select KNR, NAME, VORNAME, ZUSATZ from LIEFERAN where KNR = :ID"));
        q.bind(QStringLiteral("ID"), liefid);
        q.exec();
        if (q.next()) {
            a.kknr = telefonZahl(q.value(0));
            a.name = telefonAnzeigeName(q.value(1).toString(), q.value(2).toString(), q.value(3).toString());
            a.notizName = (q.value(1).toString() + QLatin1Char(' ') + q.value(2).toString() + QLatin1Char(' ')
                           + q.value(3).toString())
                              .trimmed();
        }
    }
    return a;
}

void TelefonieRegeln::Anrufzustand::angeboten(const QString& nummer, const Anrufer& anrufer)
{
    m_aktiv = true;
    nummerBekannt(nummer, anrufer);
}

void TelefonieRegeln::Anrufzustand::nummerBekannt(const QString& nummer, const Anrufer& anrufer)
{
    if (!m_aktiv)
        return;
    m_nummer = nummer;
    m_anrufer = anrufer;
    m_angenommen = false;
}

std::optional<TelefonieRegeln::VerpassterAnruf> TelefonieRegeln::Anrufzustand::getrennt(const QDateTime& jetzt)
{
    if (!m_aktiv)
        return std::nullopt;
    m_aktiv = false;
    if (m_angenommen || m_nummer.isEmpty() || m_anrufer.name.isEmpty())
        return std::nullopt;
    return VerpassterAnruf{m_nummer, m_anrufer.name, jetzt, m_anrufer.kategorie};
}

void TelefonieRegeln::VerpassteSchreiben(IniFile& ini, const QList<VerpassterAnruf>& anrufe)
{
    IniFile::Stapel stapel(ini);
    for (int i = 1; i <= kGespeicherteAnrufe; ++i) {
        const QString abschnitt = QStringLiteral("TAPITEL%1").arg(i);
        const qsizetype index = anrufe.size() - i;
        if (index < 0) {
            ini.eraseSection(abschnitt);
            continue;
        }
        const VerpassterAnruf& a = anrufe.at(index);
        ini.writeString(abschnitt, QStringLiteral("TELNR"), a.telnr);
        ini.writeString(abschnitt, QStringLiteral("NAME"), a.name);
        ini.writeString(abschnitt, QStringLiteral("DATUM"), a.datzeit.toString(kTelefonDatumFormat));
        ini.writeString(abschnitt, QStringLiteral("KATEGORIE"), a.kategorie);
    }
    stapel.schreiben();
}

QList<TelefonieRegeln::VerpassterAnruf> TelefonieRegeln::VerpassteLesen(const IniFile& ini)
{
    QList<VerpassterAnruf> r;
    for (int i = kGespeicherteAnrufe; i >= 1; --i) {
        const QString abschnitt = QStringLiteral("TAPITEL%1").arg(i);
        VerpassterAnruf a;
        a.telnr = ini.readString(abschnitt, QStringLiteral("TELNR"), QStringLiteral("0"));
        a.name = ini.readString(abschnitt, QStringLiteral("NAME"));
        if (a.telnr == QLatin1String("0") || a.name.isEmpty())
            continue;
        a.datzeit = QDateTime::fromString(ini.readString(abschnitt, QStringLiteral("DATUM")), kTelefonDatumFormat);
        if (!a.datzeit.isValid())
            a.datzeit = QDateTime(QDate(2008, 1, 1), QTime(0, 0));
        a.kategorie = ini.readString(abschnitt, QStringLiteral("KATEGORIE"), QStringLiteral("Unbekannt"));
        r.append(a);
    }
    return r;
}

bool TelefonieRegeln::Zurueckrufbar(const VerpassterAnruf& anruf)
{
    const QString t = anruf.telnr.trimmed();
    return !t.isEmpty() && t != QLatin1String("0");
}

int TelefonieRegeln::AnrufHinzufuegen(Database& db, Tcrm_DM* crm, const Anrufer& anrufer, int richtung, const QString& nummer,
                                      int mitarbeiterId, const QDateTime& jetzt)
{
    const auto link = [](int v) { return v == -1 ? QVariant() : QVariant(v); };
    QString objInfo;
    if (crm && anrufer.onr > 0) {
        TOBEInfo info;
        objInfo = crm->LoadOBEInfo(anrufer.onr, -1, info, -1, 0, anrufer.bknr > 0 ? anrufer.bknr : 0);
    }
    UnitOfWork uow(db);
    const int id = int(db.genId(QStringLiteral("ANRUF_ID_GEN")));
    db.execute(QStringLiteral("insert into ANRUF (ID, NAME, TEL, ONR, BKNR, EKNR, KKNR, ISVORLAGE, PRIORITAET, STATUS, TYP, "
                              "DATUM, BETREFF, ERFASST, ERFASST_ID, IDM1, OBJ_INFO) values (:ID, :NAME, :TEL, :ONR, :BKNR, "
                              ":EKNR, :KKNR, 0, 0, 0, :TYP, :JETZT, ' ', :JETZT, :M, :M, :OBJ)"),
               {{QStringLiteral("ID"), id},
                {QStringLiteral("NAME"), anrufer.notizName.left(80)},
                {QStringLiteral("TEL"), nummer.left(20)},
                {QStringLiteral("ONR"), link(anrufer.onr)},
                {QStringLiteral("BKNR"), link(anrufer.bknr)},
                {QStringLiteral("EKNR"), link(anrufer.eknr)},
                {QStringLiteral("KKNR"), link(anrufer.kknr)},
                {QStringLiteral("TYP"), richtung},
                {QStringLiteral("JETZT"), jetzt},
                {QStringLiteral("M"), mitarbeiterId},
                {QStringLiteral("OBJ"), objInfo.left(512)}});
    uow.commit();
    return id;
}

void TelefonieRegeln::AnrufSpeichern(Database& db, int anrufId, const QString& betreff, const QString& notiz, bool erledigt,
                                     int prioritaet)
{
    UnitOfWork uow(db);
    db.execute(QStringLiteral("update ANRUF set BETREFF = :B, NOTIZ = :N, STATUS = :S, PRIORITAET = :P where ID = :ID"),
               {{QStringLiteral("B"), betreff.isEmpty() ? QStringLiteral(" ") : betreff.left(255)},
                {QStringLiteral("N"), notiz},
                {QStringLiteral("S"), erledigt ? 4 : 0},
                {QStringLiteral("P"), prioritaet < 0 ? 0 : prioritaet},
                {QStringLiteral("ID"), anrufId}});
    uow.commit();
}

QString TelefonieRegeln::RichtungsText(const QDateTime& datum, int typ)
{
    return datum.toString(QStringLiteral("hh:mm")) + QStringLiteral(" - ")
           + (typ == 0 ? QStringLiteral("Eingehender Anruf") : QStringLiteral("Ausgehender Anruf"));
}

}
