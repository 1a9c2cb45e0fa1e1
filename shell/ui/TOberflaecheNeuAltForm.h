// "Oberfläche auswählen": the choice between the ribbon ("Neue Oberfläche") and
// the classic menus. On "Auswählen" KlassischeMenues holds the choice; the caller
// compares it with layoutBeimZeigen().
#pragma once
#include <QDialog>

class QRadioButton;
class QPushButton;

namespace domv {

class TOberflaecheNeuAltForm : public QDialog {
    Q_OBJECT
public:
    explicit TOberflaecheNeuAltForm(QWidget* parent = nullptr);

    // KlassischeMenues when the window was shown.
    bool layoutBeimZeigen() const { return m_layoutBeimZeigen; }
    // Opened by the main window's command (not at the first start).
    void setAusMenue(bool ausMenue) { m_ausMenue = ausMenue; }
    bool ausMenue() const { return m_ausMenue; }

protected:
    void showEvent(QShowEvent* e) override;

private:
    QRadioButton* m_neue = nullptr;
    QRadioButton* m_klassisch = nullptr;
    QPushButton* m_auswaehlen = nullptr;
    QPushButton* m_abbruch = nullptr;
    bool m_layoutBeimZeigen = false;
    bool m_ausMenue = false;
};

}
