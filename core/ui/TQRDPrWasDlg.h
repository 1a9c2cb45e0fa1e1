// "Bericht auswählen": the layouts of one print type; prints, previews, sends,
// and opens the designer on users' own layouts. One instance serves every caller.
#pragma once
#include "core/report/ReportPrinter.h"
#include "core/ui/SharedWindow.h"
#include "core/ui/TPreviewForm.h"

#include <QDialog>
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>

class QAction;
class QDate;
class QGroupBox;
class QListWidget;
class QToolButton;

namespace domv {

class Database;
class IniFile;
struct AppStyle;
namespace report {
class ReportChooser;
}

class TQRDPrWasDlg : public QDialog {
    Q_OBJECT
public:
    TQRDPrWasDlg(Database& reportDb, IniFile& userIni, QWidget* parent = nullptr);
    ~TQRDPrWasDlg() override;

    // 1. Loads the type; the caller shows the dialog, which prints with binder.
    void SetBerichtTyp(const QString& typ, report::ReportBinder binder = {});
    // 2. Return mode; with a printer the dialog loops: print on "Yes", preview on "OK".
    int ExecuteBerichtTyp(const QString& typ, const report::ReportBinder* printer = nullptr);
    // 3. Choosing the layout of a settlement run; "Yes" prints nothing.
    int ExecuteAuswahl(const QString& typ, const report::ReportBinder* printer, bool nurVorschau);
    // Loads the layouts of a type; the settlement rule comes from the global state.
    void LoadBerichte(const QString& typ);

    bool& RueckgabeModus();
    QString BerichtTyp() const;
    int BerichtNr() const;
    QString BerichtName() const;
    report::ReportChooser& chooser() { return *m_chooser; }

    // Commands of the ribbon.
    void printClick();
    void previewClick();
    void SendVia(int channel);
    void Bearbeiten1Click();
    void Neu1Click();
    void Umbenennen1Click();
    // "&Löschen" (Lschen1): deletes a user's own layout after asking.
    void deleteLayout();

    // The layout chosen in the last run, printed or previewed with binder (a
    // caller that prints one layout for several data in a row).
    void printCurrent(const report::ReportBinder& binder) { printWith(binder); }
    void previewCurrent(const report::ReportBinder& binder) { previewWith(binder); }

    // Prints a tenant's or owner's payment overview on the current layout, without preview.
    bool PrintZahlungsuebersicht(int onr, int knr, int days, const QDate& fromDate);

    // The preview handler of the dialog's own reports.
    static TPreviewForm* ShowPreview(std::shared_ptr<const report::ReportDocument> doc, const QString& layoutName);
    TPreviewForm* lastPreview() const { return m_lastPreview; }
    // The colour scheme of the dialog's ribbon (the skin name of its style).
    QString colourScheme() const;

    // Test seams: the modal run of the dialog, the rename input box and the designer.
    std::function<int()> modalRunner;
    std::function<std::optional<QString>(const QString& current)> askName;
    std::function<std::optional<QByteArray>(const QByteArray& layout, const QString& caption)> runDesigner;
    std::function<void(const report::ReportDocument&)> printSink; // default: the standard printer

    void done(int result) override;
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void setColourScheme(const AppStyle& style);
    int showModal();
    void fillList();
    void design();
    std::shared_ptr<report::ReportDocument> prepareCurrent(const report::ReportBinder& binder);
    void printWith(const report::ReportBinder& binder);
    void previewWith(const report::ReportBinder& binder);
    void waitForModalPreview();
    // The chosen report's number and name kept in the chooser for the caller.
    void gewaehltenMerken();

    std::unique_ptr<report::ReportChooser> m_chooser;
    report::ReportBinder m_ownBinder;
    QWidget* m_ribbon = nullptr;
    QListWidget* m_list = nullptr;
    QGroupBox* m_barPrint = nullptr;
    QGroupBox* m_barSend = nullptr;
    QToolButton* m_btnPrint = nullptr;
    QAction* m_actPrint = nullptr;
    QAction* m_actPreview = nullptr;
    QPointer<TPreviewForm> m_lastPreview;
};

// The program's one report chooser that every printing window uses; made when a
// window first prints.
using SharedReportChooser = SharedWindow<TQRDPrWasDlg>;
extern SharedReportChooser QRDPrWasDlg;

}
