#include "correspondence/ui/Textverarbeitung.h"
#include "correspondence/Briefstart.h"
#include "core/HauptfensterDienste.h"
#include "core/TVars.h"
#include "core/TVarsRoutines.h"
#include "core/WindowRegistry.h"
#include "core/datamod/TMain_DM.h"
#include "core/report/ReportTexts.h"

#include <QApplication>
#include <QVariantMap>

namespace domv {

namespace {

// Opens the word processor of the user's setting for the letter context; the
// external one gets its program and, when given, the document.
void oeffnen(QVariantMap kontext, const QString& dokument)
{
    bool intern = true;
    QString programm;
    TVars::GetTextProcessor(intern, programm);
    report::Berichtstexte.EmpfaengerArt = kontext.value(QStringLiteral("EmpfaengerArt")).toInt();
    if (!intern) {
        kontext.insert(QStringLiteral("Programm"), programm);
        kontext.remove(QStringLiteral("Vorlage"));
        if (!dokument.isEmpty())
            kontext.insert(QStringLiteral("Dokument"), dokument);
    }
    WindowRegistry::instance().open(intern ? QStringLiteral("TtxTvDlg") : QStringLiteral("TTVWasDlg"), kontext,
                                    QStringLiteral("Textverarbeitung"));
    QApplication::restoreOverrideCursor();
}

}

void TextverarbeitungAktWohnung(int zuletzt, bool kontoGewaehlt)
{
    if (!Vars)
        return;
    const int haus = Vars->AktONR;
    const int wohnung = Vars->AktENR;
    const Briefstart::Konten k = Briefstart::kontenDerWohnung(wohnung, AktObjektArt, kontoGewaehlt, Vars->GewaehltKNR);
    if (Main_DM)
        Vars->LoadVZArten(haus, Main_DM->mainDatabase);

    // A recent entry: the template's number, or the external processor's file.
    int vorlage = -1;
    QString dokument;
    const HauptfensterDienste& d = hauptfensterDienste();
    if (zuletzt >= 0 && d.zuletztDokumente) {
        const QList<ZuletztDokument> liste = d.zuletztDokumente();
        if (zuletzt < liste.size()) {
            bool zahl = false;
            const int nr = liste[zuletzt].ref.toInt(&zahl);
            vorlage = zahl ? nr : -1;
            dokument = zahl ? QString() : liste[zuletzt].ref;
        }
    }
    QVariantMap kontext{{QStringLiteral("ONR"), haus},
                        {QStringLiteral("ENR"), wohnung},
                        {QStringLiteral("BewKNR"), k.bewKnr},
                        {QStringLiteral("EigKNR"), k.eigKnr},
                        {QStringLiteral("EigNr"), -1},
                        {QStringLiteral("KontaktNr"), -1},
                        {QStringLiteral("VersicherungNr"), -1},
                        {QStringLiteral("Vorlage"), vorlage},
                        {QStringLiteral("EmpfaengerArt"), k.empfaengerArt},
                        {QStringLiteral("EinzelEmpfaenger"), false}};
    oeffnen(kontext, dokument);
    if (Main_DM)
        AktObjektArt = TVars::GetObjektArt(Vars->AktONR, Main_DM->mainDatabase);
}

void TextverarbeitungStarten(int haus, int wohnung, int bewKnr, int eigKnr, int eigNr, int kontaktNr, int empfaengerArt,
                             bool einzelEmpfaenger)
{
    // The single-recipient flag lives in this letter's context only, so the
    // next letter starts without it.
    QVariantMap kontext{{QStringLiteral("ONR"), haus},
                        {QStringLiteral("ENR"), wohnung},
                        {QStringLiteral("BewKNR"), bewKnr},
                        {QStringLiteral("EigKNR"), eigKnr},
                        {QStringLiteral("EigNr"), eigNr},
                        {QStringLiteral("KontaktNr"), kontaktNr},
                        {QStringLiteral("VersicherungNr"), -1},
                        {QStringLiteral("Vorlage"), -1},
                        {QStringLiteral("EmpfaengerArt"), empfaengerArt},
                        {QStringLiteral("EinzelEmpfaenger"), einzelEmpfaenger}};
    oeffnen(kontext, {});
}

void ErhoehungRundschreiben(int haus, int knr, bool eigentuemer, const QString& indexDatum)
{
    QVariantMap kontext{{QStringLiteral("ONR"), haus},
                        {QStringLiteral("ENR"), Vars ? Vars->AktENR : -1},
                        {QStringLiteral("BewKNR"), eigentuemer ? -1 : knr},
                        {QStringLiteral("EigKNR"), eigentuemer ? knr : -1},
                        {QStringLiteral("EigNr"), -1},
                        {QStringLiteral("KontaktNr"), -1},
                        {QStringLiteral("VersicherungNr"), -1},
                        {QStringLiteral("Vorlage"), -1},
                        {QStringLiteral("EmpfaengerArt"), eigentuemer ? int(report::kEmpfEigentuemer) : int(report::kEmpfBewohner)},
                        {QStringLiteral("EinzelEmpfaenger"), false},
                        {QStringLiteral("Erhoehung"), true},
                        {QStringLiteral("IndexDatum"), indexDatum}};
    oeffnen(kontext, {});
}

}
