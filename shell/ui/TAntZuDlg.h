// "Anteile zuordnen": binds the five share merge fields of tenants or owners to
// allocation keys of the current house; the choice is kept in DOMV.INI.
#pragma once
#include <QDialog>
#include <array>

class QComboBox;
class QPushButton;

namespace domv {

class TAntZuDlg : public QDialog {
    Q_OBJECT
public:
    explicit TAntZuDlg(QWidget* parent = nullptr);

    // Tenants (keys 1 to 49), else owners (50 to 99); set before showing.
    void setMieter(bool mieter) { m_mieter = mieter; }
    // After OK: the text of share field i (0 to 4), empty for no key.
    QString schluessel(int i) const;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    // The DOMV.INI section of the side.
    QString section() const;
    void fillKeys();
    void save();

    bool m_mieter = true;
    std::array<QComboBox*, 5> m_schluessel{};
    std::array<QPushButton*, 5> m_leeren{};
    QPushButton* m_speichern = nullptr;
    QPushButton* m_abbruch = nullptr;
    QPushButton* m_hilfe = nullptr;
};

}
