// "Hinzugefügte Wörter in das Wörterbuch": the words of the own dictionary file;
// deleting and editing, the file written on closing when something changed.
#pragma once
#include <QDialog>
#include <QString>
#include <functional>
#include <optional>

class QLabel;
class QListWidget;
class QListWidgetItem;

namespace domv {

class TtxWoerterbuchDlg : public QDialog {
    Q_OBJECT
public:
    explicit TtxWoerterbuchDlg(const QString& datei, QWidget* parent = nullptr);
    QListWidget* liste() const { return m_liste; }
    QLabel* anzahl() const { return m_anzahl; }
    void Loeschen();
    void Bearbeiten();
    // The input box of "Bearbeiten"; tests answer it.
    std::function<std::optional<QString>(const QString& wort)> wortFragen;

protected:
    void done(int r) override;

private:
    void zaehlen();
    QListWidgetItem* angeklicktesWort();
    QString m_datei;
    bool m_geaendert = false;
    QListWidget* m_liste = nullptr;
    QLabel* m_anzahl = nullptr;
};

}
