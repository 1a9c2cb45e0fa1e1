// "Vorschau": the one preview window. Shows prepared pages, zooms, prints, exports
// and sends the report as PDF. Modeless; it deletes itself when closed. Opened while a
// modal window runs it is that window's own window and modal itself.
#pragma once
#include <QMainWindow>
#include <memory>

class QAction;
class QComboBox;
class QLabel;
class QScrollArea;

namespace domv::report {
class Report;
class ReportDocument;
}

namespace domv {

class TPreviewForm : public QMainWindow {
    Q_OBJECT
public:
    explicit TPreviewForm(std::shared_ptr<const report::ReportDocument> doc, QWidget* parent = nullptr);
    ~TPreviewForm() override;

    // Prepares the report's pages while the window is shown: panel 0 shows the
    // progress and "Abbrechen" stops it; the window stays responsive meanwhile.
    // Shows the pages and returns true when they are complete; false when the
    // user stopped or the report failed (with a message): the window then closes.
    bool prepare(report::Report& report);
    // Returns when the window is closed (a modal preview, before the next modal window).
    void waitUntilClosed();
    bool isPreparing() const { return m_preparing; }
    // Progress of the page preparation in panel 0: 1 to 99 as a percentage; 100
    // and more clear it and show the page information.
    void showProgress(int percent);
    // Stops a running preparation ("Abbrechen").
    void cancelPreparation() { m_cancel = true; }

    bool Schliesst = false;    // a close was accepted
    bool Sendet = false;       // an e-mail or fax send is running
    bool OhneNachweis = false; // no evidence question after an export
    QString layoutName;        // NAME of the chosen layout (name of a sent PDF)

    int pageNumber() const { return m_page; }
    int pageCount() const;
    int zoom() const { return m_zoom; }
    QString statusText(int panel) const;

    void setPage(int page);
    void setZoom(int percent);
    void zoomToWidth();
    void zoomToPage();
    void ShowPageInfo();
    // Applies the visibility rules of the commands (call again after changing the switches).
    void applyCommandRules();

    // Writes the pages to a file by its extension and asks for an evidence record.
    void exportTo(const QString& path);
    // Sends the pages as PDF by e-mail (18) or fax (44).
    void SendAsPDF(int channel);
    // Paints the page as shown, for tests and screenshots.
    QImage renderPage(int page, double dpi) const;

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void ExportButtonClick();
    void printNow();
    void printSetup();
    void updatePage();
    void askCloseOnDeactivate();

    std::shared_ptr<const report::ReportDocument> m_doc;
    int m_page = 1;
    int m_zoom = 100;
    int m_ownDialogs = 0;
    bool m_asking = false;
    bool m_placed = false;
    bool m_askPending = false;
    QScrollArea* m_scroll = nullptr;
    QLabel* m_pageLabel = nullptr;
    QLabel* m_status0 = nullptr;
    QLabel* m_status1 = nullptr;
    QComboBox* m_empfaenger = nullptr;
    QAction* m_actEmpfaenger = nullptr;
    QAction* m_actExport = nullptr;
    QAction* m_actPrintOptions = nullptr;
    QAction* m_actPrint = nullptr;
    QAction* m_actEMail = nullptr;
    QAction* m_actFax = nullptr;
    QAction* m_actAbbrechen = nullptr;
    bool m_preparing = false;
    bool m_cancel = false;
};

}
