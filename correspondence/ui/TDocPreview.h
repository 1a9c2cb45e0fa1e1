// "Dokumentenvorschau": a document file beside the window that asked for it:
// word-processor files read-only in the text control with zoom and copy; PDF
// files, pictures and HTML (no scripts, nothing loaded from outside) on the
// other page; any other file is not shown.
#pragma once
#include "correspondence/Vorschauregeln.h"

#include <QDialog>
#include <QPointer>

class QLabel;
class QMenu;
class QStackedWidget;
class QTextBrowser;
class QToolButton;

namespace domv {

class PdfAnsicht;
class TX;

class TDocPreview : public QDialog {
    Q_OBJECT
public:
    explicit TDocPreview(QWidget* parent = nullptr);
    ~TDocPreview() override;

    // Set by the caller before it shows the window.
    QString Dokument;
    int Breite = 0;

    // Sizes and shows the window modeless beside `aufrufer`, which gets back its
    // former left and top when the preview closes.
    void ShowDocument(QWidget* aufrufer, int alteLinks, int alteOben);
    // The caller's part: moves itself to left 10, sets Breite and shows the preview.
    static void fuerAufrufer(TDocPreview& vorschau, QWidget* aufrufer, const QString& dokument);

    // Loads `Dokument` into the page its ending asks for (what showing does).
    void laden();
    bool aufTxSeite() const;
    Vorschauregeln::Art art() const { return m_art; }
    int zoom() const { return m_zoom; }
    void setZoom(int prozent);
    void kopieren();
    TX& tx() { return *m_tx; }

protected:
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;

private:
    void zurueck();

    Vorschauregeln::Art m_art = Vorschauregeln::Art::Keine;
    int m_zoom = 100;
    QPointer<QWidget> m_aufrufer;
    QPoint m_aufruferPos;
    QStackedWidget* m_seiten = nullptr;  // the notebook: "Vorgabe" and "TX"
    QStackedWidget* m_vorgabe = nullptr; // what stands on "Vorgabe"
    PdfAnsicht* m_pdfView = nullptr;
    QLabel* m_bild = nullptr;
    QTextBrowser* m_html = nullptr;
    QLabel* m_keine = nullptr;
    TX* m_tx = nullptr;                  // TXPreview
    QToolButton* m_zoomBtn = nullptr;
    QMenu* m_zoomMenue = nullptr;
};

}
