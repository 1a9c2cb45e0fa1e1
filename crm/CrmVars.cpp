#include "crm/CrmVars.h"
#include "core/IniFile.h"
#include "core/Messages.h"
#include "core/db/Database.h"
#include "core/db/Dataset.h"

namespace domv {

namespace {
constexpr int kMitarbeiterSlots = 12;
constexpr int kKategorieSlots = 26;
}

const QString CrmVars::kMsgEintragMarkieren = QStringLiteral("Bitte markieren Sie zuerst den gewünschten Eintrag.");
const QString CrmVars::kMsgAlleBleibt = QStringLiteral("[alle] kann nicht entfernt werden.");

CrmVars& crmVars()
{
    static CrmVars vars;
    return vars;
}

void CrmVars::LoadAmpelOptionen(const IniFile& ini)
{
    const QString s = QStringLiteral("CRM");
    TageRot = ini.readInteger(s, QStringLiteral("TAGEROT"), -3);
    TageGelb = ini.readInteger(s, QStringLiteral("TAGEGELB"), 0);
    TageGruen = ini.readInteger(s, QStringLiteral("TAGEGRUEN"), 3);
    FarbeRot = ini.readInteger(s, QStringLiteral("FARBEROT"), 0x0000FF);
    FarbeGelb = ini.readInteger(s, QStringLiteral("FARBEGELB"), 0x3A99FF);
    FarbeGruen = ini.readInteger(s, QStringLiteral("FARBEGRUEN"), 0x66AD3A);
}

void CrmVars::LoadMailOptionen(const IniFile& ini)
{
    const QString s = QStringLiteral("CRM");
    EMailFont = ini.readString(s, QStringLiteral("EMAILFONT"), QStringLiteral("Calibri"));
    if (EMailFont.trimmed().isEmpty())
        EMailFont = QStringLiteral("Calibri");
    EMailAutoSignatur = ini.readBool(s, QStringLiteral("EMAILAUTOSIGNATUR"), true);
    EMailReplyAutoText = ini.readBool(s, QStringLiteral("EMAILREPLYAUTOTEXT"), true);
}

void CrmVars::AmpelDatenSetzen(const QDate& heute)
{
    const QDateTime mitternacht(heute, QTime(0, 0));
    DatumGruen = mitternacht.addDays(TageGruen);
    DatumGelb = mitternacht.addDays(TageGelb);
    DatumRot = mitternacht.addDays(TageRot);
    AmpelFarben = {0x008000, FarbeRot, FarbeGelb, FarbeGruen};
}

bool CrmVars::LoadCRMListen(Database& db, int aktMitarbeiterID, const QDate& heute)
{
    AmpelDatenSetzen(heute);
    AktMitarbeiterID = aktMitarbeiterID;
    CRMFilterMitarbeiterID = aktMitarbeiterID;

    MitarbeiterNamen.clear();
    MitarbeiterIDs.clear();
    MitarbeiterTerminAuswahl.clear();
    {
        Query q(db, QStringLiteral("select ID, NAME, VORNAME from MITARBEITER order by NAME"));
        q.exec();
        while (q.next()) {
            const int id = q.value(0).toInt();
            if (id == aktMitarbeiterID) {
                MitarbeiterNamen.prepend(QStringLiteral("Ich"));
                MitarbeiterIDs.prepend(QString::number(id));
            } else {
                MitarbeiterNamen.append(JoinNonEmpty(q.value(1).toString(), q.value(2).toString(), QStringLiteral(" ")));
                MitarbeiterIDs.append(QString::number(id));
            }
            MitarbeiterTerminAuswahl.append(QStringLiteral("N"));
        }
    }

    KontaktKNRs.clear();
    KontaktNamen.clear();
    {
        Query q(db, QStringLiteral("select KNR, NAME from LIEFERAN order by NAME"));
        q.exec();
        while (q.next()) {
            KontaktKNRs.append(q.value(0).toString());
            KontaktNamen.append(q.value(1).toString());
        }
    }

    // Empty names still take their label colour's place.
    CRMKategorien.clear();
    {
        Query q(db, QStringLiteral("select ID, BEZEICHNUNG from KATEGORIE_CRM order by ID"));
        q.exec();
        for (int n = 0; q.next() && n < kKategorieSlots; ++n) {
            const QString name = q.value(1).toString();
            if (!name.isEmpty())
                CRMKategorien.append({q.value(0).toInt(), name, n});
        }
    }
    Jahr = heute.year();
    return true;
}

QString CrmVars::JoinNonEmpty(const QString& a, const QString& b, const QString& sep)
{
    if (a.isEmpty())
        return b;
    if (b.isEmpty())
        return a;
    return a + sep + b;
}

int CrmVars::DateTrafficLight(const QDateTime& faellig) const
{
    if (faellig <= DatumRot)
        return 1;
    if (faellig <= DatumGelb)
        return 2;
    if (faellig <= DatumGruen)
        return 3;
    return 0;
}

int CrmVars::AmpelDesTages(const QVariant& faellig) const
{
    if (faellig.isNull() || !faellig.isValid())
        return 0;
    return DateTrafficLight(QDateTime(faellig.toDateTime().date(), QTime(0, 0)));
}

void CrmVars::ListeNeuLaden(int art)
{
    if (art == Aufgabe)
        AufgabenNeuLaden = true;
    else if (art == Anruf)
        AnrufeNeuLaden = true;
    else if (art == Vorgang)
        VorgaengeNeuLaden = true;
}

QColor CrmVars::FarbeAusBgr(int bgr)
{
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

QDateTime CrmVars::ErinnerungsZeit(int auswahl, const QDateTime& faellig)
{
    static const int minuten[] = {5, 10, 15, 30, 60, 120, 180, 240, 300, 360, 420, 480, 540, 600, 660, 720};
    if (auswahl >= 0 && auswahl <= 15)
        return faellig.addSecs(-60LL * minuten[auswahl]);
    if (auswahl >= 16 && auswahl <= 21)
        return faellig.addDays(-(auswahl - 15));
    if (auswahl == 22)
        return faellig.addDays(-7);
    if (auswahl == 23)
        return faellig.addDays(-14);
    return faellig;
}

QDateTime CrmVars::DateTimeOf(const QDateTime& t)
{
    const QTime z = t.time();
    if (z.minute() <= 30)
        return QDateTime(t.date(), QTime(z.hour(), 30));
    if (z.hour() == 23)
        return QDateTime(t.date().addDays(1), QTime(0, 0));
    return QDateTime(t.date(), QTime(z.hour() + 1, 0));
}

QString CrmVars::MitarbeiterNameVonID(const QVariant& id) const
{
    if (id.isNull() || !id.isValid())
        return {};
    const int i = MitarbeiterIDs.indexOf(QString::number(id.toInt()));
    return i >= 0 && i < MitarbeiterNamen.size() ? MitarbeiterNamen[i] : QString();
}

QString CrmVars::KontaktNameVonKNR(const QVariant& knr) const
{
    if (knr.isNull() || !knr.isValid())
        return {};
    const int i = KontaktKNRs.indexOf(QString::number(knr.toInt()));
    return i >= 0 && i < KontaktNamen.size() ? KontaktNamen[i] : QString();
}

QString CrmVars::EditInfoText(const QVariant& geaendertVon, const QVariant& erfasstVon, const QDateTime& geaendertAm,
                              const QDateTime& erfasstAm) const
{
    const auto teil = [this](const QVariant& id, const QDateTime& am) {
        const QString name = MitarbeiterNameVonID(id);
        return (name.isEmpty() ? QString() : name + QStringLiteral(" am ")) + am.toString(QStringLiteral("dd.MM.yyyy - HH:mm"));
    };
    QString s;
    if (geaendertAm.isValid())
        s = QStringLiteral("Letzte Änderung: ") + teil(geaendertVon, geaendertAm);
    if (erfasstAm.isValid())
        s += (s.isEmpty() ? QStringLiteral("Erfasst: ") : QStringLiteral("    Erfasst: ")) + teil(erfasstVon, erfasstAm);
    return s;
}

QList<bool> CrmVars::LoadMitarbeiterChecks(const Dataset& ds) const
{
    QList<int> ids;
    for (int n = 1; n <= kMitarbeiterSlots; ++n) {
        const QVariant v = ds.value(QStringLiteral("IDM%1").arg(n));
        if (!v.isNull() && v.isValid())
            ids.append(v.toInt());
    }
    QList<bool> ticks;
    for (const QString& id : MitarbeiterIDs)
        ticks.append(ids.contains(id.toInt()));
    return ticks;
}

void CrmVars::StoreMitarbeiterChecks(const QList<bool>& ticks, Dataset& ds) const
{
    for (int n = 1; n <= kMitarbeiterSlots; ++n)
        ds.setValue(QStringLiteral("IDM%1").arg(n), QVariant());
    int slot = 1;
    for (int i = 0; i < ticks.size() && i < MitarbeiterIDs.size() && slot <= kMitarbeiterSlots; ++i)
        if (ticks[i])
            ds.setValue(QStringLiteral("IDM%1").arg(slot++), MitarbeiterIDs[i].toInt());
}

QString CrmVars::CRMDateText(const QDateTime& d)
{
    if (!d.isValid())
        return {};
    if (d.time() == QTime(0, 0))
        return d.toString(QStringLiteral("dd.MM.yyyy"));
    return d.toString(QStringLiteral("dd.MM.yyyy - HH:mm"));
}

QString CrmVars::CRMStatusText(int status, int art)
{
    static const char* const aufgabe[] = {" Nicht begonnen", " in Bearbeitung", " Warten auf Antwort", " Zurückgestellt", " Erledigt"};
    static const char* const termin[] = {" Frei", " Mit Vorbehalt", " Beschäftigt", " Abwesend", " Erledigt"};
    static const char* const vorgang[] = {" Offen", " in Bearbeitung", " Warten auf Antwort", " Zurückgestellt", " Erledigt"};
    const char* const* texte = nullptr;
    switch (art) {
    case Aufgabe:
        texte = aufgabe;
        break;
    case Termin:
        texte = termin;
        break;
    case Vorgang:
        texte = vorgang;
        break;
    case Anruf:
        // Calls are open (0) or done (4).
        return status == kErledigt ? QStringLiteral(" Erledigt") : QString();
    case EMail:
        return status == 1 ? QStringLiteral(" Erledigt") : QString();
    default:
        return {};
    }
    if (status < 0 || status > 4)
        return {};
    return QString::fromUtf8(texte[status]);
}

QString CrmVars::CRMTypeText(int icon)
{
    static const char* const texte[] = {"Aufgabe (aktuell)", "Aufgabe",          "Aufgabe (erledigt)", "Anruf",
                                        "Anruf (erledigt)",  "E-Mail",           "E-Mail (erledigt)",  "Termin",
                                        "Termin (erledigt)", "Vorgang",          "Vorgang (erledigt)"};
    if (icon < 11 || icon > 21)
        return {};
    return QString::fromUtf8(texte[icon - 11]);
}

QString CrmVars::KategorieBezeichnung(int id) const
{
    for (const Kategorie& k : CRMKategorien)
        if (k.ID == id)
            return k.BEZEICHNUNG;
    return {};
}

int CrmVars::KategorieID(const QString& name) const
{
    for (const Kategorie& k : CRMKategorien)
        if (k.BEZEICHNUNG == name)
            return k.ID;
    return 0;
}

int CrmVars::FirmaFilterHinzufuegen(const QString& name, int knr)
{
    for (int i = 0; i < FirmenFilter.size(); ++i)
        if (FirmenFilter[i].name == name)
            return i;
    FirmenFilter.append({name, knr});
    return int(FirmenFilter.size()) - 1;
}

bool CrmVars::RemoveFilterItem(int ausgewaehlt)
{
    if (FirmenFilter.isEmpty())
        return false;
    if (ausgewaehlt < 0 || ausgewaehlt >= FirmenFilter.size()) {
        MsgDlg(kMsgEintragMarkieren, MsgKind::Information, MsgButton::OK);
        return false;
    }
    if (FirmenFilter[ausgewaehlt].name == QStringLiteral("[alle]")) {
        MsgDlg(kMsgAlleBleibt, MsgKind::Information, MsgButton::OK);
        return false;
    }
    FirmenFilter.removeAt(ausgewaehlt);
    return true;
}

}
