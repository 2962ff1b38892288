#pragma once
// Tables des indices publiés, du trimestre le plus récent (position 0) au plus ancien.
#include <QDate>
#include <QString>
#include <array>

class Dialogues;

class TablesIndices
{
public:
    static constexpr int Capacite = 401;

    int NombreIndices() const { return m_nombre; }

    // Toute lecture hors des entrées chargées rend la valeur « non renseignée ».
    QString textind(int p) const { return dedans(p) ? m_textind[idx(p)] : QString(); }
    QDate Datejo(int p) const { return dedans(p) ? m_datejo[idx(p)] : QDate(); }
    double indice(int p) const { return dedans(p) ? m_indice[idx(p)] : 0.0; }
    double moyenne(int p) const { return dedans(p) ? m_moyenne[idx(p)] : 0.0; }
    QDate DateJoIrl(int p) const { return dedans(p) ? m_datejoirl[idx(p)] : QDate(); }
    double irlA(int p) const { return dedans(p) ? m_irlA[idx(p)] : 0.0; }
    double irl(int p) const { return dedans(p) ? m_irl[idx(p)] : 0.0; }

    // Première position dont la clé vaut exactement cle ; NombreIndices() sinon.
    int PositionTrimestre(const QString &cle) const;
    // Position la plus récente publiée strictement avant la date ; NombreIndices() sinon.
    int PositionDernierPublie(const QDate &date, bool habitation) const;

    void vider();

    // Lecture d'un fichier : résultat du chargement, sans message.
    struct Resultat
    {
        bool lisible = false;          // le fichier a pu être ouvert
        int lignesCorrompues = 0;      // lignes sans tabulation, dates illisibles
        int lignesEnTrop = 0;          // lignes au-delà de la capacité
    };
    Resultat lireFichier(const QString &chemin);
    Resultat lireTexte(const QByteArray &contenu);

private:
    bool dedans(int p) const { return p >= 0 && p < m_nombre; }
    static std::size_t idx(int p) { return static_cast<std::size_t>(p); }
    void calculerMoyennes();

    int m_nombre = 0;
    std::array<QString, Capacite> m_textind;
    std::array<QDate, Capacite> m_datejo;
    std::array<double, Capacite> m_indice{};
    std::array<double, Capacite> m_moyenne{};
    std::array<QDate, Capacite> m_datejoirl;
    std::array<double, Capacite> m_irlA{};
    std::array<double, Capacite> m_irl{};
};

// Les tables du programme, chargées au démarrage.
TablesIndices &TablesDuProgramme();

// Charge le fichier dans les tables avec les messages à l'utilisateur ;
// faux quand le fichier est absent ou illisible (le programme doit alors s'arrêter).
bool ChargerIndices(TablesIndices &tables, const QString &chemin, Dialogues &dialogues);

// "1er tr. 2005", "2è tr. 2005"...
QString LibelleTrimestre(const QString &cle);

// Copie des tables en texte : sept en-têtes, puis un trimestre par ligne, fins de ligne CR.
QString TexteCopieIndices(const TablesIndices &tables);

namespace TextesIndices {
inline const QString Introuvable = QStringLiteral(
    "Fichier des indices introuvable. (Contrôler avant réinstallation la présence du fichier INDINSEE.TXT).");
inline const QString TitreIntrouvable = QStringLiteral("Installation incomplète, ou mauvais paramètres");
inline const QString Corrompu = QStringLiteral("Fichier des indices corrompu");
inline const QString TitreCorrompu = QStringLiteral("Réinstallation nécessaire");
}
