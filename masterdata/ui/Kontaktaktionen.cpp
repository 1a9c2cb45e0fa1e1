#include "masterdata/ui/Kontaktaktionen.h"
#include "core/IniFile.h"
#include "core/TVars.h"
#include "core/WindowRegistry.h"
#include "core/report/ReportTexts.h"
#include "masterdata/Geraete.h"

#include <QAction>
#include <QApplication>
#include <QMenu>

namespace domv::Kontaktaktionen {

void waehlenOderOeffnen(const QString& wert, const QString& name)
{
    if (Vars)
        Vars->DialOrOpen(wert, name);
}

void menueVerbinden(QMenu* menu, std::function<Eintraege()> eintraege, std::function<QString()> name)
{
    QObject::connect(menu, &QMenu::aboutToShow, menu, [menu, eintraege, name] {
        menu->clear();
        for (const Eintrag& e : eintraege()) {
            QAction* a = menu->addAction(e.praefix + e.wert);
            QObject::connect(a, &QAction::triggered, menu, [e, name] {
                if (e.eigen)
                    e.eigen();
                else
                    waehlenOderOeffnen(e.wert, name());
            });
        }
    });
}

void brief(int empfaengerArt, QVariantMap kontext, const QString& caption)
{
    bool intern = true;
    QString pfad;
    TVars::GetTextProcessor(intern, pfad);
    report::Berichtstexte.EmpfaengerArt = empfaengerArt;
    kontext.insert(QStringLiteral("EmpfaengerArt"), empfaengerArt);
    if (!intern)
        kontext.insert(QStringLiteral("Programm"), pfad);
    QApplication::restoreOverrideCursor();
    WindowRegistry::instance().open(intern ? QStringLiteral("TtxTvDlg") : QStringLiteral("TTVWasDlg"), kontext, caption);
}

void beiratsbrief(int onr, const QVariantList& mitglieder)
{
    const int enr = Vars ? Vars->AktENR : 0;
    const int konto = 100000 + enr * 100;
    QVariantMap k{{QStringLiteral("ONR"), onr},
                  {QStringLiteral("ENR"), enr},
                  {QStringLiteral("Vorlage"), -1},
                  {QStringLiteral("KontaktNr"), -1},
                  {QStringLiteral("EigNr"), -1},
                  {QStringLiteral("EigKNR"), konto},
                  {QStringLiteral("BewKNR"), konto},
                  {QStringLiteral("EinzelEmpfaenger"), false},
                  {QStringLiteral("Empfaenger"), mitglieder}};
    brief(report::kEmpfEigentuemerliste, k, QStringLiteral("Brief"));
}

void karte(const QString& strasse, const QString& plzOrt)
{
    QVariantMap f{{QStringLiteral("ZielStrasse"), strasse.trimmed()},
                  {QStringLiteral("ZielOrt"), plzOrt.trimmed()},
                  {QStringLiteral("StartStrasse"), Vars ? Vars->VerwStr.trimmed() : QString()},
                  {QStringLiteral("StartOrt"), Vars ? Vars->VerwOrt.trimmed() : QString()}};
    WindowRegistry::instance().open(QStringLiteral("TFormKarte"), f, QStringLiteral("Karte"));
}

void nachweise(QVariantMap kontext)
{
    WindowRegistry::instance().open(QStringLiteral("TNwListDlg"), kontext, QStringLiteral("Dokumente und Nachweise"));
}

void termine(QVariantMap kontext)
{
    if (Vars && Vars->TermineOutlook)
        WindowRegistry::instance().open(QStringLiteral("ShowOutlookCalendar"), kontext, QStringLiteral("Outlook-Kalender"));
    else
        WindowRegistry::instance().open(QStringLiteral("TFrameTermine"), kontext, QStringLiteral("Termine"));
}

int kontaktWaehlen(int onr, bool nurLieferanten, int aktuell, const QString& kategorie)
{
    QVariantMap f{{QStringLiteral("OKCaption"), QStringLiteral("Auswählen")},
                  {QStringLiteral("VorgabeONR"), onr},
                  {QStringLiteral("NurLieferanten"), nurLieferanten},
                  {QStringLiteral("Ansicht"), 0},
                  {QStringLiteral("KNR"), aktuell}};
    {
        // a category that is not in the list opens the list on all categories
        IniFile ini(TVars::DomvIniFileName());
        ini.writeInteger(QStringLiteral("Kontakte"), QStringLiteral("Kategorie"),
                         aktuell != -1 ? 0 : Geraete::kategorieIndex(Vars ? Vars->KategorListe : QStringList(), kategorie));
    }
    if (!WindowRegistry::instance().open(QStringLiteral("TLiefListDlg"), f, QStringLiteral("Kontaktliste")))
        return -1;
    const int knr = f.value(QStringLiteral("KNR"), -1).toInt();
    return knr < 1 ? -1 : knr;
}

}
