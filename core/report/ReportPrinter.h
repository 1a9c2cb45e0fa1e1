#pragma once
#include "core/Hooks.h"
#include "core/report/ReportDocument.h"
#include "core/report/ReportTexts.h"

#include <QByteArray>
#include <QStringList>
#include <functional>
#include <memory>

namespace domv::report {

class Report;

// The printing code's part of a run: it hands the report its data sources and
// attaches its band rules (the layout itself never reads the database).
using ReportBinder = std::function<void(Report&)>;

// Loads a stored layout, writes the report texts into it (with the currency and
// decimals of env), lets the binder add data and rules, and prepares the pages.
// Throws std::runtime_error with a German text when the layout cannot be read.
ReportDocument prepareReport(const QByteArray& layoutText, const ReportBinder& binder, const ReportTexts& texts,
                             const ReportEnvironment& env);
// The same from a layout read before, for runs that prepare it many times.
ReportDocument prepareReport(const ReportLayout& layout, const ReportBinder& binder, const ReportTexts& texts,
                             const ReportEnvironment& env);
// The same report before its pages are prepared, for a preparation in steps.
std::unique_ptr<Report> loadReport(const QByteArray& layoutText, const ReportBinder& binder, const ReportTexts& texts,
                                   const ReportEnvironment& env);
std::unique_ptr<Report> loadReport(ReportLayout layout, const ReportBinder& binder, const ReportTexts& texts,
                                   const ReportEnvironment& env);

// The settlements of a run that go out by e-mail (18) or fax (44): one
// target-list line and one PDF per recipient, at the same position.
struct AbrechnungsVersand {
    int channel = 18;
    QStringList empfaenger;
    QStringList anhaenge;
    QString titel; // caption of the e-mail or fax dialog ("E-Mail " or "Fax " and the settlement title)
    int onr = 0;
};

// Hooks of the correspondence subsystem that the preview and the settlements use;
// empty until that subsystem installs them.
struct CorrespondenceHooks {
    // Sends the PDF to the recipients of the kind by e-mail (18) or fax (44).
    Hook<void(const QString& pdf, int channel, int empfaengerArt, int onr)> sendToRecipients{"berichtSenden"};
    // False when no fax server is configured for the administrator.
    Hook<bool()> faxAvailable{"faxVerfuegbar"};
    // Opens the evidence editor for a new record on the file.
    Hook<void(const QString& file, int onr)> editEvidence{"nachweisErfassen"};
    // Shows the e-mail or fax dialog for the settlements and sends each PDF to its
    // recipient; false when the user cancelled the dialog or a send failed;
    // `gesendet` the number sent.
    Hook<bool(const AbrechnungsVersand& versand, int& gesendet)> sendAbrechnungen{"abrechnungenSenden"};
};
CorrespondenceHooks& correspondenceHooks();

}
