#pragma once
#include <QFrame>
#include <QStringList>

class QComboBox;
class QHBoxLayout;
class QLabel;
class QToolButton;

namespace domv {

// The head of a booking list, the same on the main window's booking view and on
// the accounting page: the title "Buchungen", the choices "Ansicht:" and
// "Zeitraum:", the buttons for the current house and all houses and the note
// shown while the list loads. The list's window connects the controls.
class BuchungslistenKopf : public QFrame {
    Q_OBJECT
public:
    enum class Ort {
        Buchungsansicht,   // the main window's view: the title is the button back to the main view
        Buchhaltungsseite, // the accounting page: the title is a label
    };
    BuchungslistenKopf(Ort ort, QWidget* parent);
    // The entries of "Ansicht:" and "Zeitraum:".
    static const QStringList& anzeigen();
    static const QStringList& zeitraeume();

    // Null on the accounting page.
    QToolButton* titelKnopf() const { return m_titelKnopf; }
    QComboBox* anzeige() const { return m_anzeige; }
    QComboBox* zeitraum() const { return m_zeitraum; }
    QToolButton* einHaus() const { return m_einHaus; }
    QToolButton* alleHaeuser() const { return m_alleHaeuser; }
    QLabel* ladeHinweis() const { return m_ladeHinweis; }

    // A control of the window's own after the house buttons, before the loading note.
    void einfuegen(QWidget* w);
    // A control of the window's own at the right end.
    void anhaengen(QWidget* w);

private:
    QHBoxLayout* m_zeile = nullptr;
    QToolButton* m_titelKnopf = nullptr;
    QComboBox* m_anzeige = nullptr;
    QComboBox* m_zeitraum = nullptr;
    QToolButton* m_einHaus = nullptr;
    QToolButton* m_alleHaeuser = nullptr;
    QLabel* m_ladeHinweis = nullptr;
    QWidget* m_hinweisPlatz = nullptr;
};

}
