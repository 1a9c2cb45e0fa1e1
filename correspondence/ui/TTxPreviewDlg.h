// "Print Preview": the pages of the word processor's document as the printer
// draws them, one or two at a time or zoomed, and the printing of a page range.
#pragma once
#include "correspondence/Vorschauregeln.h"

#include <QDialog>

class QPagedPaintDevice;
class QPushButton;
class QScrollArea;

namespace domv {

class TX;

class TTxPreviewDlg : public QDialog {
    Q_OBJECT
public:
    explicit TTxPreviewDlg(QWidget* parent = nullptr);
    ~TTxPreviewDlg() override;

    // Shows the control's document modally; the modal result.
    int ShowPreview(TX& quelle);
    // What ShowPreview does before it shows the window (tests look at it then).
    void vorbereiten(TX& quelle);

    const Vorschauregeln::Druckvorschau& zustand() const { return m_z; }
    void naechsteClick();
    void vorigeClick();
    void zweiSeitenClick();
    void zoomInClick();
    void zoomOutClick();
    // Prints pages von..bis (from 1) in `kopien` copies, each page on its own sheet.
    void drucken(QPagedPaintDevice& geraet, int von, int bis, int kopien);

protected:
    void resizeEvent(QResizeEvent* e) override;
    void reject() override;

private:
    class Seite;
    void knoepfe();
    void anordnen();

    TX* m_quelle = nullptr;
    int m_gespeicherterZoom = 100;
    Vorschauregeln::Druckvorschau m_z;
    QScrollArea* m_main = nullptr;   // picMain
    QWidget* m_flaeche = nullptr;
    Seite* m_seite1 = nullptr;       // picPage1
    Seite* m_seite2 = nullptr;       // picPage2
    QPushButton* m_drucken = nullptr;
    QPushButton* m_naechste = nullptr;
    QPushButton* m_vorige = nullptr;
    QPushButton* m_zweiSeiten = nullptr;
    QPushButton* m_zoomIn = nullptr;
    QPushButton* m_zoomOut = nullptr;
    QPushButton* m_schliessen = nullptr;
};

}
