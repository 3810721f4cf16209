<?xml version='1.0' encoding='utf-8'?>
<TS version="2.1" language="fr_FR">
<context>
    <name />
    <message id="kvted-cmd-globrepl">
        <source>Global replace</source>
        <translation>Remplacement global</translation>
    </message>
    <message id="kvted-cmd-stdscheck">
        <source>Standards check</source>
        <translation>Vérification des normes</translation>
    </message>
    <message id="kvted-cmd-spellcheck">
        <source>Spelling check</source>
        <translation>Vérification de l'orthographe</translation>
    </message>
    <message id="kvted-cmd-dropspecs">
        <source>Drop spec notes</source>
        <translation>Suppression des notes au rédacteur</translation>
    </message>
    <message id="kvted-cmd-dropoptions">
        <source>Drop options</source>
        <translation>Suppression des options</translation>
    </message>
    <message id="kvted-cmd-reformat">
        <source>Reformat</source>
        <translation>Remise en forme</translation>
    </message>
    <message id="kvted-cmd-renumber">
        <source>Renumber</source>
        <translation>Renumérotation</translation>
    </message>
    <message id="kvted-cmd-separate">
        <source>Separate</source>
        <translation>Séparation</translation>
    </message>
    <message id="kvted-cmd-unseparate">
        <source>Unseparate</source>
        <translation>Annulation de la séparation</translation>
    </message>
    <message id="kvted-menu-file">
        <source>&amp;File</source>
        <translation>&amp;Fichier</translation>
    </message>
    <message id="kvted-save">
        <source>&amp;Save</source>
        <translation>&amp;Enregistrer</translation>
    </message>
    <message id="kvted-save-close">
        <source>Save and &amp;Close</source>
        <translation>Enregistrer et &amp;fermer</translation>
    </message>
    <message id="kvted-save-as">
        <source>Save &amp;As...</source>
        <translation>Enregistrer &amp;sous...</translation>
    </message>
    <message id="kvted-print">
        <source>&amp;Print...</source>
        <translation>&amp;Imprimer...</translation>
    </message>
    <message id="kvted-print-pdf">
        <source>Print to P&amp;DF...</source>
        <translation>Imprimer en P&amp;DF...</translation>
    </message>
    <message id="kvted-print-pdf-title">
        <source>Print to PDF</source>
        <translation>Imprimer en PDF</translation>
    </message>
    <message id="kvted-printed-pdf">
        <source>The section was printed to %1.</source>
        <translation>La section a été imprimée dans %1.</translation>
    </message>
    <message id="kvted-close">
        <source>&amp;Close</source>
        <translation>Fe&amp;rmer</translation>
    </message>
    <message id="kvted-menu-edit">
        <source>&amp;Edit</source>
        <translation>É&amp;dition</translation>
    </message>
    <message id="kvted-undo">
        <source>&amp;Undo</source>
        <translation>&amp;Annuler</translation>
    </message>
    <message id="kvted-redo">
        <source>&amp;Redo</source>
        <translation>&amp;Rétablir</translation>
    </message>
    <message id="kvted-cut">
        <source>Cu&amp;t</source>
        <translation>Co&amp;uper</translation>
    </message>
    <message id="kvted-copy">
        <source>&amp;Copy</source>
        <translation>&amp;Copier</translation>
    </message>
    <message id="kvted-paste">
        <source>&amp;Paste</source>
        <translation>Co&amp;ller</translation>
    </message>
    <message id="kvted-select-all">
        <source>Select &amp;All</source>
        <translation>&amp;Tout sélectionner</translation>
    </message>
    <message id="kvted-find">
        <source>&amp;Find...</source>
        <translation>Rec&amp;hercher...</translation>
    </message>
    <message id="kvted-find-next">
        <source>Find &amp;Next</source>
        <translation>Rechercher le &amp;suivant</translation>
    </message>
    <message id="kvted-find-previous">
        <source>Find Pre&amp;vious</source>
        <translation>Rechercher le &amp;précédent</translation>
    </message>
    <message id="kvted-replace">
        <source>R&amp;eplace...</source>
        <translation>Rem&amp;placer...</translation>
    </message>
    <message id="kvted-goto">
        <source>&amp;Go to Line...</source>
        <translation>A&amp;ller à la ligne...</translation>
    </message>
    <message id="kvted-menu-format">
        <source>F&amp;ormat</source>
        <translation>Fo&amp;rmat</translation>
    </message>
    <message id="kvted-bold">
        <source>&amp;Bold</source>
        <translation>&amp;Gras</translation>
    </message>
    <message id="kvted-underline">
        <source>&amp;Underline</source>
        <translation>&amp;Souligné</translation>
    </message>
    <message id="kvted-level-up">
        <source>Level &amp;Up	Tab</source>
        <translation>Niveau &amp;supérieur	Tab</translation>
    </message>
    <message id="kvted-level-down">
        <source>Level &amp;Down	Shift+Tab</source>
        <translation>Niveau &amp;inférieur	Maj+Tab</translation>
    </message>
    <message id="kvted-find-label">
        <source>Find:</source>
        <translation>Rechercher :</translation>
    </message>
    <message id="kvted-find-tip">
        <source>Text to find in the section</source>
        <translation>Texte à rechercher dans la section</translation>
    </message>
    <message id="kvted-find-prev-button">
        <source>&amp;Previous</source>
        <translation>&amp;Précédent</translation>
    </message>
    <message id="kvted-find-next-button">
        <source>&amp;Next</source>
        <translation>&amp;Suivant</translation>
    </message>
    <message id="kvted-match-case">
        <source>Match &amp;case</source>
        <translation>Respecter la &amp;casse</translation>
    </message>
    <message id="kvted-find-close">
        <source>Close the find bar (Esc)</source>
        <translation>Fermer la barre de recherche (Échap)</translation>
    </message>
    <message id="kvted-replace-label">
        <source>Replace with:</source>
        <translation>Remplacer par :</translation>
    </message>
    <message id="kvted-replace-tip">
        <source>Text that replaces what is found</source>
        <translation>Texte qui remplace ce qui est trouvé</translation>
    </message>
    <message id="kvted-replace-button">
        <source>&amp;Replace</source>
        <translation>&amp;Remplacer</translation>
    </message>
    <message id="kvted-replace-all-button">
        <source>Replace &amp;All</source>
        <translation>Remplacer &amp;tout</translation>
    </message>
    <message id="kvted-find-wrapped">
        <source>Search went on from the other end of the section.</source>
        <translation>La recherche a repris à l'autre bout de la section.</translation>
    </message>
    <message id="kvted-not-found">
        <source>"%1" was not found in the section.</source>
        <translation>« %1 » est introuvable dans la section.</translation>
    </message>
    <message id="kvted-replaced" numerus="yes">
        <source>%n replacement(s) made.</source>
        <translation><numerusform>%n remplacement effectué.</numerusform><numerusform>%n remplacements effectués.</numerusform></translation>
    </message>
    <message id="kvted-goto-title">
        <source>Go to Line</source>
        <translation>Aller à la ligne</translation>
    </message>
    <message id="kvted-goto-label">
        <source>Line (1 to %1):</source>
        <translation>Ligne (1 à %1) :</translation>
    </message>
    <message id="kvted-cannot-open">
        <source>Cannot open the section file %1: %2</source>
        <translation>Impossible d'ouvrir le fichier de section %1 : %2</translation>
    </message>
    <message id="kvted-bad-char-line">
        <source>Line %1 holds the character "%2", which is not in the section's DOS character set. Remove it before saving.</source>
        <translation>La ligne %1 contient le caractère « %2 », qui n'est pas dans le jeu de caractères DOS de la section. Supprimez-le avant d'enregistrer.</translation>
    </message>
    <message id="kvted-line-too-long">
        <source>Line %1 is longer than 160 characters. Shorten it before saving.</source>
        <translation>La ligne %1 dépasse 160 caractères. Raccourcissez-la avant d'enregistrer.</translation>
    </message>
    <message id="kvted-cannot-save">
        <source>The section could not be saved to %1: %2</source>
        <translation>La section n'a pas pu être enregistrée dans %1 : %2</translation>
    </message>
    <message id="kvted-reply-failed">
        <source>The section was written to %1, but the workbench could not be told. Keep the window open and save again, or save to a file of your choice.</source>
        <translation>La section a été écrite dans %1, mais l'atelier n'a pas pu en être averti. Gardez la fenêtre ouverte et enregistrez de nouveau, ou enregistrez dans un fichier de votre choix.</translation>
    </message>
    <message id="kvted-saved">
        <source>Saved.</source>
        <translation>Enregistré.</translation>
    </message>
    <message id="kvted-save-as-title">
        <source>Save Section As</source>
        <translation>Enregistrer la section sous</translation>
    </message>
    <message id="kvted-saved-to">
        <source>Saved to %1.</source>
        <translation>Enregistré dans %1.</translation>
    </message>
    <message id="kvted-unsaved">
        <source>The section %1 has changes that are not saved.</source>
        <translation>La section %1 contient des modifications non enregistrées.</translation>
    </message>
    <message id="kvted-unsaved-info">
        <source>Save keeps them, Discard drops them, Cancel goes back to editing.</source>
        <translation>Enregistrer les conserve, Ignorer les abandonne, Annuler revient à l'édition.</translation>
    </message>
    <message id="kvted-print-bad-char">
        <source>The section holds a character that cannot be printed.</source>
        <translation>La section contient un caractère qui ne peut pas être imprimé.</translation>
    </message>
    <message id="kvted-pdf-failed">
        <source>The PDF file %1 could not be written.</source>
        <translation>Le fichier PDF %1 n'a pas pu être écrit.</translation>
    </message>
    <message id="kvted-no-printer">
        <source>No printer is set up on this computer. You can print the section to a PDF file instead (File &gt; Print to PDF).</source>
        <translation>Aucune imprimante n'est configurée sur cet ordinateur. Vous pouvez imprimer la section dans un fichier PDF (Fichier &gt; Imprimer en PDF).</translation>
    </message>
    <message id="kvted-print-title">
        <source>Print Section</source>
        <translation>Imprimer la section</translation>
    </message>
    <message id="kvted-print-failed">
        <source>The section could not be printed: the printer did not start.</source>
        <translation>La section n'a pas pu être imprimée : l'imprimante n'a pas démarré.</translation>
    </message>
    <message id="kvted-no-printer-command">
        <source>The section %1 could not be printed: no printer is set up on this computer. Set up a printer, or print to a PDF file with File &gt; Print to PDF.</source>
        <translation>La section %1 n'a pas pu être imprimée : aucune imprimante n'est configurée sur cet ordinateur. Configurez une imprimante, ou imprimez dans un fichier PDF avec Fichier &gt; Imprimer en PDF.</translation>
    </message>
    <message id="kvted-not-available">
        <source>%1 (%2) is not available yet in this editor. The section is open for editing by hand.</source>
        <translation>%1 (%2) n'est pas encore offert par cet éditeur. La section est ouverte pour être modifiée à la main.</translation>
    </message>
    <message id="kvted-shutdown-unsaved">
        <source>The workbench closed section %1 while it had unsaved changes.</source>
        <translation>L'atelier a fermé la section %1 alors qu'elle contenait des modifications non enregistrées.</translation>
    </message>
    <message id="kvted-link-lost">
        <source>The workbench is no longer connected to section %1.</source>
        <translation>L'atelier n'est plus relié à la section %1.</translation>
    </message>
    <message id="kvted-rescue-info">
        <source>Your text is still here. Save it to a file of your choice so that nothing is lost, or discard it. Cancel keeps the window open.</source>
        <translation>Votre texte est toujours ici. Enregistrez-le dans un fichier de votre choix pour ne rien perdre, ou abandonnez-le. Annuler garde la fenêtre ouverte.</translation>
    </message>
    <message id="kvted-title-project">
        <source>%1 of Project %2</source>
        <translation>%1 du projet %2</translation>
    </message>
    <message id="kvted-title-unlinked">
        <source> (not connected to the workbench)</source>
        <translation> (non relié à l'atelier)</translation>
    </message>
    <message id="kvted-status-pos">
        <source>Line %1, Col %2</source>
        <translation>Ligne %1, col. %2</translation>
    </message>
    <message id="kvted-status-level">
        <source>Level %1</source>
        <translation>Niveau %1</translation>
    </message>
    <message id="kvted-status-untabbed">
        <source>Untabbed</source>
        <translation>Sans tabulation</translation>
    </message>
    <message id="kvted-status-header">
        <source>Header</source>
        <translation>En-tête</translation>
    </message>
    <message id="kvted-char-tab">
        <source>tab</source>
        <translation>tabulation</translation>
    </message>
    <message id="kvted-refused-char">
        <source>The character "%1" (U+%2) is not in the section's DOS character set and was not inserted.</source>
        <translation>Le caractère « %1 » (U+%2) n'est pas dans le jeu de caractères DOS de la section ; il n'a pas été inséré.</translation>
    </message>
    <message id="kvted-line-full">
        <source>A section line holds at most 160 characters; this line is full.</source>
        <translation>Une ligne de section contient au plus 160 caractères ; cette ligne est pleine.</translation>
    </message>
    <message id="kvted-menu-tools">
        <source>&amp;Tools</source>
        <translation>&amp;Outils</translation>
    </message>
    <message id="kvted-op-dropspecs">
        <source>Drop &amp;Spec Notes...</source>
        <translation>Supprimer les notes au &amp;rédacteur...</translation>
    </message>
    <message id="kvted-op-bad-char">
        <source>Line %1 holds a character outside the section's character set; the operation was not run.</source>
        <translation>La ligne %1 contient un caractère hors du jeu de caractères de la section; l'opération n'a pas été exécutée.</translation>
    </message>
    <message id="kvted-dropspecs-none">
        <source>The section has no spec notes; nothing was changed.</source>
        <translation>La section n'a aucune note au rédacteur; rien n'a été modifié.</translation>
    </message>
    <message id="kvted-dropspecs-summary">
        <source>Spec notes to remove: %1 (%2 lines). Check them below; the text is changed only when you choose Remove.</source>
        <translation>Notes au rédacteur à supprimer : %1 (%2 lignes). Vérifiez-les ci-dessous; le texte n'est modifié que si vous choisissez Supprimer.</translation>
    </message>
    <message id="kvted-dropspecs-apply">
        <source>&amp;Remove</source>
        <translation>&amp;Supprimer</translation>
    </message>
    <message id="kvted-op-cancelled">
        <source>Nothing was changed.</source>
        <translation>Rien n'a été modifié.</translation>
    </message>
    <message id="kvted-dropspecs-done">
        <source>Spec notes removed: %1 (%2 lines). Undo (Ctrl+Z) brings them back; save when you are satisfied.</source>
        <translation>Notes au rédacteur supprimées : %1 (%2 lignes). Annuler (Ctrl+Z) les rétablit; enregistrez quand le résultat vous convient.</translation>
    </message>
    <message id="kvted-preview-tip">
        <source>Lines marked − are taken out of the section, lines marked + are put in. Undo (Ctrl+Z) brings everything back.</source>
        <translation>Les lignes marquées − sont retirées de la section, les lignes marquées + y sont ajoutées. Annuler (Ctrl+Z) rétablit tout.</translation>
    </message>
    <message id="kvted-op-globrepl">
        <source>&amp;Global Replace...</source>
        <translation>Remplacement &amp;global...</translation>
    </message>
    <message id="kvted-globrepl-find-tip">
        <source>Text to find everywhere in the section</source>
        <translation>Texte à chercher dans toute la section</translation>
    </message>
    <message id="kvted-globrepl-replace-tip">
        <source>Text that takes the place of every match (empty removes the matches)</source>
        <translation>Texte qui remplace chaque occurrence (vide : les occurrences sont supprimées)</translation>
    </message>
    <message id="kvted-globrepl-find">
        <source>&amp;Find:</source>
        <translation>&amp;Chercher :</translation>
    </message>
    <message id="kvted-globrepl-replace">
        <source>Replace &amp;with:</source>
        <translation>&amp;Remplacer par :</translation>
    </message>
    <message id="kvted-globrepl-case">
        <source>Match &amp;case</source>
        <translation>Respecter la &amp;casse</translation>
    </message>
    <message id="kvted-globrepl-case-tip">
        <source>Upper and lower case must match as typed</source>
        <translation>Majuscules et minuscules doivent correspondre à la saisie</translation>
    </message>
    <message id="kvted-globrepl-words">
        <source>Wh&amp;ole words</source>
        <translation>&amp;Mots entiers</translation>
    </message>
    <message id="kvted-globrepl-words-tip">
        <source>Only matches that are not part of a longer word</source>
        <translation>Seulement les occurrences qui ne font pas partie d'un mot plus long</translation>
    </message>
    <message id="kvted-globrepl-header">
        <source>&amp;Header lines too</source>
        <translation>Lignes d'&amp;en-tête aussi</translation>
    </message>
    <message id="kvted-globrepl-header-tip">
        <source>Also replace in the header block at the top of the section</source>
        <translation>Remplacer aussi dans le bloc d'en-tête en haut de la section</translation>
    </message>
    <message id="kvted-globrepl-apply">
        <source>Replace &amp;All</source>
        <translation>&amp;Tout remplacer</translation>
    </message>
    <message id="kvted-globrepl-empty">
        <source>Type the text to find.</source>
        <translation>Tapez le texte à chercher.</translation>
    </message>
    <message id="kvted-globrepl-count">
        <source>Matches: %1 on %2 lines.</source>
        <translation>Occurrences : %1 sur %2 lignes.</translation>
    </message>
    <message id="kvted-globrepl-too-long">
        <source> Lines left as they are because they would pass 160 characters: %1.</source>
        <translation> Lignes laissées telles quelles parce qu'elles dépasseraient 160 caractères : %1.</translation>
    </message>
    <message id="kvted-globrepl-done">
        <source>Replaced %1 matches on %2 lines. Undo (Ctrl+Z) brings the old text back; save when you are satisfied.</source>
        <translation>%1 occurrences remplacées sur %2 lignes. Annuler (Ctrl+Z) rétablit l'ancien texte; enregistrez quand le résultat vous convient.</translation>
    </message>
    <message id="kvted-op-renumber">
        <source>Re&amp;number...</source>
        <translation>Re&amp;numéroter...</translation>
    </message>
    <message id="kvted-renumber-reference">
        <source>Line %1: "%2" names the article now numbered %3: %4</source>
        <translation>Ligne %1 : « %2 » désigne l'article maintenant numéroté %3 : %4</translation>
    </message>
    <message id="kvted-renumber-no-room">
        <source>Line %1: the title keeps its number; the margin has no room for the new one: %2</source>
        <translation>Ligne %1 : le titre garde son numéro; la marge n'a pas de place pour le nouveau : %2</translation>
    </message>
    <message id="kvted-renumber-none">
        <source>The articles and paragraphs are numbered in order; nothing was changed.</source>
        <translation>Les articles et les paragraphes sont numérotés dans l'ordre; rien n'a été modifié.</translation>
    </message>
    <message id="kvted-renumber-summary">
        <source>Article numbers to change: %1; paragraph numbers to change: %2. References to check afterwards: %3.</source>
        <translation>Numéros d'article à changer : %1; numéros de paragraphe à changer : %2. Renvois à vérifier ensuite : %3.</translation>
    </message>
    <message id="kvted-renumber-apply">
        <source>&amp;Renumber</source>
        <translation>&amp;Renuméroter</translation>
    </message>
    <message id="kvted-renumber-remarks">
        <source>Check these lines by hand; they are not changed:</source>
        <translation>Vérifiez ces lignes vous-même; elles ne sont pas modifiées :</translation>
    </message>
    <message id="kvted-renumber-done">
        <source>Renumbered: %1 articles, %2 paragraphs. References to check: %3. Undo (Ctrl+Z) brings the old numbers back.</source>
        <translation>Renumérotés : %1 articles, %2 paragraphes. Renvois à vérifier : %3. Annuler (Ctrl+Z) rétablit les anciens numéros.</translation>
    </message>
    <message id="kvted-op-separate-y">
        <source>Se&amp;parate Titles, Blank Line After...</source>
        <translation>Sé&amp;parer les titres, ligne blanche après...</translation>
    </message>
    <message id="kvted-op-separate-n">
        <source>Separate Titles, No &amp;Blank Line...</source>
        <translation>Séparer les titres, sans ligne &amp;blanche...</translation>
    </message>
    <message id="kvted-op-unseparate">
        <source>&amp;Join Titles to Their Paragraphs...</source>
        <translation>&amp;Joindre les titres à leurs paragraphes...</translation>
    </message>
    <message id="kvted-separate-none">
        <source>No article title shares its lines with a paragraph; nothing was changed.</source>
        <translation>Aucun titre d'article ne partage ses lignes avec un paragraphe; rien n'a été modifié.</translation>
    </message>
    <message id="kvted-separate-summary">
        <source>Titles to put on lines of their own: %1.</source>
        <translation>Titres à mettre sur leurs propres lignes : %1.</translation>
    </message>
    <message id="kvted-separate-apply">
        <source>&amp;Separate</source>
        <translation>&amp;Séparer</translation>
    </message>
    <message id="kvted-separate-done">
        <source>Titles separated: %1. Undo (Ctrl+Z) brings the two-column layout back.</source>
        <translation>Titres séparés : %1. Annuler (Ctrl+Z) rétablit la mise en page à deux colonnes.</translation>
    </message>
    <message id="kvted-unseparate-not-fitting">
        <source> Titles left on their own lines because they do not fit the margin: %1.</source>
        <translation> Titres laissés sur leurs propres lignes parce qu'ils ne tiennent pas dans la marge : %1.</translation>
    </message>
    <message id="kvted-unseparate-none">
        <source>No title on lines of its own can join its paragraph; nothing was changed.</source>
        <translation>Aucun titre sur ses propres lignes ne peut rejoindre son paragraphe; rien n'a été modifié.</translation>
    </message>
    <message id="kvted-unseparate-summary">
        <source>Titles to join to their first paragraph: %1.</source>
        <translation>Titres à joindre à leur premier paragraphe : %1.</translation>
    </message>
    <message id="kvted-unseparate-apply">
        <source>&amp;Join</source>
        <translation>&amp;Joindre</translation>
    </message>
    <message id="kvted-unseparate-done">
        <source>Titles joined to their paragraphs: %1. Undo (Ctrl+Z) puts them back on their own lines.</source>
        <translation>Titres joints à leurs paragraphes : %1. Annuler (Ctrl+Z) les remet sur leurs propres lignes.</translation>
    </message>
    <message id="kvted-op-dropoptions">
        <source>Drop &amp;Options...</source>
        <translation>Supprimer les &amp;options...</translation>
    </message>
    <message id="kvted-dropoptions-none">
        <source>The section has no option fields left; nothing was changed.</source>
        <translation>La section n'a plus de champs d'option; rien n'a été modifié.</translation>
    </message>
    <message id="kvted-dropoptions-done">
        <source>Option fields kept without brackets: %1; removed: %2. Undo (Ctrl+Z) brings them back.</source>
        <translation>Champs d'option gardés sans crochets : %1; supprimés : %2. Annuler (Ctrl+Z) les rétablit.</translation>
    </message>
    <message id="kvted-dropoptions-summary">
        <source>Option fields in the section: %1. Choose for each whether to keep its text (the brackets go) or to remove it; fields you leave stay as they are.</source>
        <translation>Champs d'option dans la section : %1. Choisissez pour chacun de garder son texte (les crochets disparaissent) ou de le supprimer; les champs laissés restent tels quels.</translation>
    </message>
    <message id="kvted-dropoptions-col-line">
        <source>Line</source>
        <translation>Ligne</translation>
    </message>
    <message id="kvted-dropoptions-col-field">
        <source>Option field</source>
        <translation>Champ d'option</translation>
    </message>
    <message id="kvted-dropoptions-col-choice">
        <source>Choice</source>
        <translation>Choix</translation>
    </message>
    <message id="kvted-dropoptions-leave">
        <source>Leave</source>
        <translation>Laisser</translation>
    </message>
    <message id="kvted-dropoptions-keep">
        <source>Keep text</source>
        <translation>Garder le texte</translation>
    </message>
    <message id="kvted-dropoptions-remove">
        <source>Remove</source>
        <translation>Supprimer</translation>
    </message>
    <message id="kvted-dropoptions-choice-tip">
        <source>Leave the field as it is, keep its text without the brackets, or remove it</source>
        <translation>Laisser le champ tel quel, garder son texte sans les crochets, ou le supprimer</translation>
    </message>
    <message id="kvted-dropoptions-rest">
        <source>Remove the &amp;Rest</source>
        <translation>Supprimer le &amp;reste</translation>
    </message>
    <message id="kvted-dropoptions-rest-tip">
        <source>Every field still set to Leave is set to Remove</source>
        <translation>Chaque champ encore à Laisser passe à Supprimer</translation>
    </message>
    <message id="kvted-dropoptions-apply">
        <source>&amp;Apply</source>
        <translation>&amp;Appliquer</translation>
    </message>
    <message id="kvted-op-reformat">
        <source>Re&amp;format Paragraphs...</source>
        <translation>Remettre en &amp;forme les paragraphes...</translation>
    </message>
    <message id="kvted-reformat-none">
        <source>Every paragraph is already wrapped to the line length; nothing was changed.</source>
        <translation>Chaque paragraphe est déjà coupé à la longueur de ligne; rien n'a été modifié.</translation>
    </message>
    <message id="kvted-reformat-summary">
        <source>Paragraphs to wrap again to %1 columns: %2.</source>
        <translation>Paragraphes à recouper à %1 colonnes : %2.</translation>
    </message>
    <message id="kvted-reformat-apply">
        <source>Re&amp;format</source>
        <translation>Remettre en &amp;forme</translation>
    </message>
    <message id="kvted-reformat-done">
        <source>Paragraphs wrapped again: %1. Undo (Ctrl+Z) brings the old lines back.</source>
        <translation>Paragraphes recoupés : %1. Annuler (Ctrl+Z) rétablit les anciennes lignes.</translation>
    </message>
    <message id="kvted-op-stdscheck">
        <source>S&amp;tandards Check...</source>
        <translation>Vérification des norm&amp;es...</translation>
    </message>
    <message id="kvted-stdscheck-nofile">
        <source>The list of current editions cannot be read: %1. Nothing was checked.</source>
        <translation>La liste des éditions en vigueur ne peut pas être lue : %1. Rien n'a été vérifié.</translation>
    </message>
    <message id="kvted-stdscheck-damaged">
        <source>The list of current editions %1 is damaged (%2). Nothing was checked.</source>
        <translation>La liste des éditions en vigueur %1 est endommagée (%2). Rien n'a été vérifié.</translation>
    </message>
    <message id="kvted-stdscheck-none">
        <source>The section cites no standards; nothing was changed.</source>
        <translation>La section ne cite aucune norme; rien n'a été modifié.</translation>
    </message>
    <message id="kvted-stdscheck-outdated">
        <source>out of date, current edition %1</source>
        <translation>périmée, édition en vigueur %1</translation>
    </message>
    <message id="kvted-stdscheck-withdrawn">
        <source>withdrawn</source>
        <translation>retirée</translation>
    </message>
    <message id="kvted-stdscheck-unknown">
        <source>not in the list of current editions</source>
        <translation>absente de la liste des éditions en vigueur</translation>
    </message>
    <message id="kvted-stdscheck-allcurrent">
        <source>Standards cited: %1, all at their current edition; nothing was changed.</source>
        <translation>Normes citées : %1, toutes à leur édition en vigueur; rien n'a été modifié.</translation>
    </message>
    <message id="kvted-stdscheck-summary">
        <source>Standards cited: %1; out of date: %2, withdrawn: %3, unknown: %4. Update changes only the out-of-date editions.</source>
        <translation>Normes citées : %1; périmées : %2, retirées : %3, inconnues : %4. Mettre à jour ne change que les éditions périmées.</translation>
    </message>
    <message id="kvted-stdscheck-apply">
        <source>&amp;Update</source>
        <translation>&amp;Mettre à jour</translation>
    </message>
    <message id="kvted-stdscheck-remarks">
        <source>References to check (line, designation, finding):</source>
        <translation>Références à vérifier (ligne, désignation, constat) :</translation>
    </message>
    <message id="kvted-stdscheck-done">
        <source>Editions brought up to date: %1; withdrawn or unknown left as written: %2. Undo (Ctrl+Z) brings the old editions back.</source>
        <translation>Éditions mises à jour : %1; retirées ou inconnues laissées telles quelles : %2. Annuler (Ctrl+Z) rétablit les anciennes éditions.</translation>
    </message>
    <message id="kvted-op-spelling">
        <source>Spe&amp;lling...</source>
        <translation>Ort&amp;hographe...</translation>
    </message>
    <message id="kvted-op-spelling-marks">
        <source>&amp;Mark Misspelled Words</source>
        <translation>&amp;Marquer les fautes d'orthographe</translation>
    </message>
    <message id="kvted-op-spelling-marks-tip">
        <source>Underline the words that the dictionary does not know as you type</source>
        <translation>Souligner en cours de frappe les mots que le dictionnaire ne connaît pas</translation>
    </message>
    <message id="kvted-spell-no-french">
        <source>Spelling cannot be checked: no French dictionary is installed (Debian package hunspell-fr).</source>
        <translation>L'orthographe ne peut pas être vérifiée : aucun dictionnaire français n'est installé (paquet Debian hunspell-fr).</translation>
    </message>
    <message id="kvted-spell-no-english">
        <source>Spelling cannot be checked: no English dictionary is installed (Debian package hunspell-en-ca or hunspell-en-us).</source>
        <translation>L'orthographe ne peut pas être vérifiée : aucun dictionnaire anglais n'est installé (paquet Debian hunspell-en-ca ou hunspell-en-us).</translation>
    </message>
    <message id="kvted-spell-personal-unreadable">
        <source>Spelling cannot be checked: your personal dictionary %1 cannot be read. Check its permissions.</source>
        <translation>L'orthographe ne peut pas être vérifiée : votre dictionnaire personnel %1 ne peut pas être lu. Vérifiez ses droits d'accès.</translation>
    </message>
    <message id="kvted-spell-none">
        <source>Spelling checked (%1): %2 words, all in the dictionary. Nothing was changed.</source>
        <translation>Orthographe vérifiée (%1) : %2 mots, tous au dictionnaire. Rien n'a été modifié.</translation>
    </message>
    <message id="kvted-spell-done">
        <source>Spelling (%1): changed %2, ignored %3, added to your dictionary %4. Ctrl+Z undoes each change.</source>
        <translation>Orthographe (%1) : remplacés %2, ignorés %3, ajoutés à votre dictionnaire %4. Ctrl+Z annule chaque remplacement.</translation>
    </message>
    <message id="kvted-spell-context-tip">
        <source>The word in its line of the section</source>
        <translation>Le mot dans sa ligne de la section</translation>
    </message>
    <message id="kvted-spell-change-to">
        <source>Change &amp;to:</source>
        <translation>Remplacer &amp;par :</translation>
    </message>
    <message id="kvted-spell-change-to-tip">
        <source>The word that takes the place of the one not in the dictionary</source>
        <translation>Le mot qui prend la place de celui qui n'est pas au dictionnaire</translation>
    </message>
    <message id="kvted-spell-suggestions">
        <source>&amp;Suggestions:</source>
        <translation>&amp;Suggestions :</translation>
    </message>
    <message id="kvted-spell-suggestions-tip">
        <source>Words of the dictionary close to the one found; Enter or a double-click changes to the chosen one</source>
        <translation>Mots du dictionnaire proches de celui trouvé; Entrée ou un double-clic remplace par le mot choisi</translation>
    </message>
    <message id="kvted-spell-ignore">
        <source>&amp;Ignore</source>
        <translation>&amp;Ignorer</translation>
    </message>
    <message id="kvted-spell-ignore-tip">
        <source>Leave the word as it is here and go to the next one</source>
        <translation>Laisser le mot tel quel ici et passer au suivant</translation>
    </message>
    <message id="kvted-spell-ignore-all">
        <source>I&amp;gnore All</source>
        <translation>Ignorer &amp;tout</translation>
    </message>
    <message id="kvted-spell-ignore-all-tip">
        <source>Leave the word as it is everywhere in this section until the editor ends</source>
        <translation>Laisser le mot tel quel partout dans cette section jusqu'à la fin de l'éditeur</translation>
    </message>
    <message id="kvted-spell-add">
        <source>&amp;Add to Dictionary</source>
        <translation>&amp;Ajouter au dictionnaire</translation>
    </message>
    <message id="kvted-spell-add-tip">
        <source>Add the word to your personal dictionary; it is never marked again</source>
        <translation>Ajouter le mot à votre dictionnaire personnel; il ne sera plus jamais marqué</translation>
    </message>
    <message id="kvted-spell-change">
        <source>&amp;Change</source>
        <translation>&amp;Remplacer</translation>
    </message>
    <message id="kvted-spell-change-tip">
        <source>Put the word in the Change to field in its place (one undo step)</source>
        <translation>Mettre à sa place le mot du champ Remplacer par (une étape d'annulation)</translation>
    </message>
    <message id="kvted-spell-change-all">
        <source>Change A&amp;ll</source>
        <translation>Remplacer t&amp;out</translation>
    </message>
    <message id="kvted-spell-change-all-tip">
        <source>Change the word everywhere it stands in the section (one undo step)</source>
        <translation>Remplacer le mot partout où il figure dans la section (une étape d'annulation)</translation>
    </message>
    <message id="kvted-spell-close">
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message id="kvted-spell-close-tip">
        <source>End the spelling check (Esc); the changes made stay and can be undone</source>
        <translation>Terminer la vérification (Échap); les remplacements faits restent et peuvent être annulés</translation>
    </message>
    <message id="kvted-spell-complete">
        <source>The spelling check is complete.</source>
        <translation>La vérification de l'orthographe est terminée.</translation>
    </message>
    <message id="kvted-spell-tally">
        <source>Changed: %1, ignored: %2, added to your dictionary: %3.</source>
        <translation>Remplacés : %1, ignorés : %2, ajoutés à votre dictionnaire : %3.</translation>
    </message>
    <message id="kvted-spell-not-found">
        <source>Not in the dictionary (%1), line %2:</source>
        <translation>Absent du dictionnaire (%1), ligne %2 :</translation>
    </message>
    <message id="kvted-spell-no-suggestions">
        <source>(no suggestions)</source>
        <translation>(aucune suggestion)</translation>
    </message>
    <message id="kvted-spell-progress">
        <source>Places left to look at: %1. This word stands %2 time(s) from here on; Change All changes them all.</source>
        <translation>Endroits à examiner : %1. Ce mot figure %2 fois d'ici la fin ; Remplacer tout les remplace tous.</translation>
    </message>
    <message id="kvted-spell-add-failed">
        <source>The word could not be added to your dictionary %1 (%2). It is ignored for now.</source>
        <translation>Le mot n'a pas pu être ajouté à votre dictionnaire %1 (%2). Il est ignoré pour l'instant.</translation>
    </message>
</context>
</TS>