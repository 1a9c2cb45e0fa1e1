// "Suchen" and "Ersetzen": finds a text in the document from the input position on,
// optionally replacing it once or everywhere.
#pragma once
#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace domv {

class TX;

class TtxSuchenDlg : public QDialog {
    Q_OBJECT
public:
    TtxSuchenDlg(TX& tx, bool ersetzen, QWidget* parent = nullptr);
    QLineEdit* suchbegriff() const { return m_suchen; }
    QLineEdit* ersatz() const { return m_ersatz; }
    QCheckBox* grossKlein() const { return m_grossKlein; }
    // Selects the next place after the selection; at the end it starts again at
    // the beginning once. False (with a message) when the text is nowhere.
    bool WeitersuchenClick();
    // Replaces the selection when it is the searched text, then finds the next.
    void ErsetzenClick();
    // Replaces every place; returns how many.
    int AlleErsetzenClick();

private:
    int finden(int ab) const;
    bool auswahlIstTreffer() const;
    bool begriffDa();
    bool ersetzbar(int pos, int laenge) const;
    bool ersetzeAuswahl(const QString& neu);

    TX& m_tx;
    QLineEdit* m_suchen = nullptr;
    QLineEdit* m_ersatz = nullptr;
    QCheckBox* m_grossKlein = nullptr;
};

}
