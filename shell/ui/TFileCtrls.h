// "Datei öffnen": drive, folder and file lists with a type filter. The caller sets
// the filter, shows it and on OK reads the folder and the file name.
#pragma once
#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace domv {

class TFileCtrls : public QDialog {
    Q_OBJECT
public:
    explicit TFileCtrls(QWidget* parent = nullptr);

    // "Beschreibung|Maske|Beschreibung|Maske..."
    void setFilter(const QString& filter);
    void setDirectory(const QString& folder);
    QString directory() const { return m_dir; }
    // After OK: the folder as shown and the file name as typed or chosen.
    QString ordner() const;
    QString dateiName() const;
    // Applies a path, a mask or both (Enter in the file name field).
    void applyPathOrMask(const QString& text);

    static TFileCtrls* FileCtrls; // the instance kept for the whole run

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void openChosenFile();
    void fillFiles();
    void fillDirectories();

    QComboBox* m_laufwerke = nullptr;
    QListWidget* m_ordnerListe = nullptr;
    QListWidget* m_dateiListe = nullptr;
    QLabel* m_pfad = nullptr;
    QComboBox* m_dateitypen = nullptr;
    QLineEdit* m_dateiName = nullptr;
    QPushButton* m_oeffnen = nullptr;
    QPushButton* m_abbruch = nullptr;
    QString m_dir;
    QString m_mask = QStringLiteral("*.doc");
};

}
