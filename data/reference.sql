-- The reference rows delivered with the database. The reference lists and the hardware families
-- are read at start-up; the encoder types are never imported, so this file is their only source.
-- A family is recognised from a radio address by its byte "VALOCTET" (hexadecimal) at the
-- position "POSOCTET"; every family here names the device type byte, characters 3-4.

-- Device kinds: the fixed codes 1 to 4.
INSERT INTO TYPES_EQUIPEMENT (TEQ_ID, TEQ_LIBELLE) VALUES
    (1, 'Concentrateur'),
    (2, 'Module final'),
    (3, 'Répéteur'),
    (4, 'Nodarra');

-- Device statuses: 2 is the status of equipment in maintenance.
INSERT INTO STATUTS_EQUIPEMENT (STA_ID, STA_LIBELLE) VALUES
    (1, 'En service'),
    (2, 'En maintenance'),
    (3, 'Hors service');

INSERT INTO STATUTS_MATERIEL (STM_ID, STM_LIBELLE) VALUES
    (1, 'En service'),
    (2, 'Hors service');

INSERT INTO TYPES_ENERGIE (TNG_ID, TNG_LIBELLE) VALUES
    (1, 'Eau'),
    (2, 'Gaz'),
    (3, 'Electricité');

-- The defaults that new equipment takes when the user describes none. A device created in its
-- property window takes the town and the site of id 0; the second town and site keep their id 1,
-- which stored networks name, under labels of their own so that the City and Site lists tell the
-- two apart.
INSERT INTO SECTEURS (SCT_ID, SCT_LIBELLE, SCT_COMM) VALUES (1, 'Default Sector', NULL);
INSERT INTO COMMUNES (COM_ID, COM_LIBELLE) VALUES
    (0, 'Commune par defaut'),
    (1, 'Commune 1');
INSERT INTO EMPLACEMENTS (EPL_ID, EPL_LIBELLE) VALUES
    (0, 'Emplacement par defaut'),
    (1, 'Emplacement 1');
INSERT INTO TOURNEES (TRN_ID, TRN_LIBELLE, TRN_EXPORT) VALUES (1, 'Tournee par defaut', 0);

-- Selectable pulse weights in cubic metres (type 1: the values a module may hold).
INSERT INTO POIDS_IMPULSION (POI_ID, POI_VALEUR, POI_TYPE) VALUES
    (1, 0.0001, 1),
    (2, 0.00025, 1),
    (3, 0.0005, 1),
    (4, 0.001, 1),
    (5, 0.0025, 1),
    (6, 0.005, 1),
    (7, 0.01, 1),
    (8, 0.025, 1),
    (9, 0.05, 1),
    (10, 0.1, 1),
    (11, 0.25, 1),
    (12, 0.5, 1),
    (13, 1, 1),
    (14, 2.5, 1),
    (15, 5, 1),
    (16, 10, 1);

-- Encoder types below 512 by code (512 and above are named by the program itself).
INSERT INTO TYPES_ENCODER (TEN_ID, TEN_LIBELLE) VALUES
    (1, 'Absolute encoder'),
    (2, 'Absolute encoder with pulse output'),
    (16, 'M-Bus encoder'),
    (32, 'Two-wire encoder'),
    (256, 'Four-wire encoder');

-- Concentrator families: the cellular gateway, the PC radio modems (family 2 is the USB modem)
-- and the box concentrators.
INSERT INTO FAM_CONCENTRATEURS (FMC_ID, FMC_LIBELLE, FMC_COMM) VALUES
    (1, 'Teloma', 'Passerelle cellulaire'),
    (2, 'Modari_USB', 'Modem radio du PC'),
    (3, 'Modari_RS232', 'Modem radio du PC'),
    (4, 'Plakon_CP', 'Modem radio du PC'),
    (5, 'Plakon_RS232US', 'Modem radio du PC'),
    (6, 'Plakon_TTLUS', 'Modem radio du PC'),
    (7, 'Modari_USBUS', 'Modem radio du PC'),
    (8, 'Plakon_500mW_Halvern_KEPL', 'Modem radio du PC'),
    (9, 'Plakon_25mW_Halvern_KEPL', 'Modem radio du PC'),
    (10, 'Kubra', 'Concentrateur en boîtier'),
    (11, 'Plakon_500mW_NBX2', 'Modem radio du PC'),
    (12, 'Plakon_25mW_NBX2', 'Modem radio du PC'),
    (13, 'Kubra NBX2', 'Concentrateur en boîtier');
INSERT INTO PARAM_FAM_CONCENTRATEURS (PFC_ID, PFC_FMC_ID, PFC_CODE, PFC_LIBELLE, PFC_TYPE, PFC_VALUE) VALUES
    (1, 1, 'VALOCTET', 'Valeur de l''octet famille', 'Hexa', '14'),
    (2, 1, 'POSOCTET', 'Position de l''octet final', 'Entier', '2'),
    (3, 2, 'VALOCTET', 'Valeur de l''octet famille', 'Hexa', '1B'),
    (4, 2, 'POSOCTET', 'Position de l''octet final', 'Entier', '2'),
    (5, 3, 'VALOCTET', 'Valeur de l''octet famille', 'Hexa', '12'),
    (6, 3, 'POSOCTET', 'Position de l''octet final', 'Entier', '2'),
    (7, 4, 'VALOCTET', 'Valeur de l''octet famille', 'Hexa', '1A'),
    (8, 4, 'POSOCTET', 'Position de l''octet final', 'Entier', '2'),
    (9, 5, 'VALOCTET', 'Valeur de l''octet famille', 'Hexa', '2E'),
    (10, 5, 'POSOCTET', 'Position de l''octet final', 'Entier', '2'),
    (11, 6, 'VALOCTET', 'Valeur de l''octet famille', 'Hexa', '2F'),
    (12, 6, 'POSOCTET', 'Position de l''octet final', 'Entier', '2'),
    (13, 7, 'VALOCTET', 'Valeur de l''octet famille', 'Hexa', '31'),
    (14, 7, 'POSOCTET', 'Position de l''octet final', 'Entier', '2'),
    (15, 8, 'VALOCTET', 'Valeur de l''octet famille', 'Hexa', '52'),
    (16, 8, 'POSOCTET', 'Position de l''octet final', 'Entier', '2'),
    (17, 9, 'VALOCTET', 'Valeur de l''octet famille', 'Hexa', '53'),
    (18, 9, 'POSOCTET', 'Position de l''octet final', 'Entier', '2'),
    (19, 10, 'VALOCTET', 'Valeur de l''octet famille', 'Hexa', '54'),
    (20, 10, 'POSOCTET', 'Position de l''octet final', 'Entier', '2'),
    (21, 11, 'VALOCTET', 'Valeur de l''octet famille', 'Hexa', '62'),
    (22, 11, 'POSOCTET', 'Position de l''octet final', 'Entier', '2'),
    (23, 12, 'VALOCTET', 'Valeur de l''octet famille', 'Hexa', '63'),
    (24, 12, 'POSOCTET', 'Position de l''octet final', 'Entier', '2'),
    (25, 13, 'VALOCTET', 'Valeur de l''octet famille', 'Hexa', '64'),
    (26, 13, 'POSOCTET', 'Position de l''octet final', 'Entier', '2');

-- Repeater families.
INSERT INTO FAM_REPETEURS (FMR_ID, FMR_LIBELLE, FMR_COMM) VALUES
    (1, 'Vocan', 'Répéteur'),
    (2, 'Vocan KEPL', 'Répéteur'),
    (3, 'Vocan NBX2', 'Répéteur'),
    (4, 'Vocan NBX2 25mW', 'Répéteur'),
    (5, 'Vocan II', 'Répéteur');
INSERT INTO PARAM_FAM_REPETEURS (PFR_ID, PFR_FMR_ID, PFR_CODE, PFR_LIBELLE, PFR_TYPE, PFR_VALUE) VALUES
    (1, 1, 'VALOCTET', 'Valeur de l''octet famille', 'Hexa', '15'),
    (2, 1, 'POSOCTET', 'Position de l''octet final', 'Entier', '2'),
    (3, 1, 'RSSICONST', 'RSSI dépendant du RSSI interne', 'Booléen', 'False'),
    (4, 2, 'VALOCTET', 'Valeur de l''octet famille', 'Hexa', '56'),
    (5, 2, 'POSOCTET', 'Position de l''octet final', 'Entier', '2'),
    (6, 2, 'RSSICONST', 'RSSI dépendant du RSSI interne', 'Booléen', 'False'),
    (7, 3, 'VALOCTET', 'Valeur de l''octet famille', 'Hexa', '61'),
    (8, 3, 'POSOCTET', 'Position de l''octet final', 'Entier', '2'),
    (9, 3, 'RSSICONST', 'RSSI dépendant du RSSI interne', 'Booléen', 'False'),
    (10, 4, 'VALOCTET', 'Valeur de l''octet famille', 'Hexa', '65'),
    (11, 4, 'POSOCTET', 'Position de l''octet final', 'Entier', '2'),
    (12, 4, 'RSSICONST', 'RSSI dépendant du RSSI interne', 'Booléen', 'False'),
    (13, 5, 'VALOCTET', 'Valeur de l''octet famille', 'Hexa', '66'),
    (14, 5, 'POSOCTET', 'Position de l''octet final', 'Entier', '2'),
    (15, 5, 'RSSICONST', 'RSSI dépendant du RSSI interne', 'Booléen', 'False');

-- Hub families.
INSERT INTO FAM_NODARRAS (FMN_ID, FMN_LIBELLE, FMN_COMM) VALUES
    (1, 'Nodarra', 'Concentrateur secondaire'),
    (2, 'Nodarra KEPL', 'Concentrateur secondaire');
INSERT INTO PARAM_FAM_NODARRAS (QFX_ID, QFX_FMN_ID, QFX_CODE, QFX_LIBELLE, QFX_TYPE, QFX_VALUE) VALUES
    (1, 1, 'VALOCTET', 'Valeur de l''octet famille', 'Hexa', '1C'),
    (2, 1, 'POSOCTET', 'Position de l''octet final', 'Entier', '2'),
    (3, 1, 'RSSICONST', 'RSSI dépendant du RSSI interne', 'Booléen', 'False'),
    (4, 2, 'VALOCTET', 'Valeur de l''octet famille', 'Hexa', '55'),
    (5, 2, 'POSOCTET', 'Position de l''octet final', 'Entier', '2'),
    (6, 2, 'RSSICONST', 'RSSI dépendant du RSSI interne', 'Booléen', 'False');

-- End-module families, with their number of meter inputs. Family 7 is the data logger; the
-- older line (5 and 6) reads its radio level against its internal level; bytes 50 and 51 are the
-- encoder families.
INSERT INTO FAM_MOD_FINAUX (FMF_ID, FMF_LIBELLE, FMF_COMM) VALUES
    (1, 'VyxFlowmeter', 'Compteur d''impulsions'),
    (2, 'VyxThermeter', 'Module de température'),
    (3, 'Rivlo', 'Compteur d''impulsions'),
    (4, 'Calden Dallas', 'Module de température'),
    (5, 'Presko 0-5 V', 'Capteur 0-5 V'),
    (6, 'Presko 4-20 mA', 'Capteur 4-20 mA'),
    (7, 'Datrix', 'Enregistreur de données'),
    (8, 'Calden PT1000', 'Module de température'),
    (9, 'Calden PT100', 'Module de température'),
    (10, 'Rivlo US', 'Compteur d''impulsions'),
    (11, 'Calden Dallas US', 'Module de température'),
    (12, 'Rivlo 4800', 'Compteur d''impulsions'),
    (13, 'PreskoUS 4-20 mA', 'Capteur 4-20 mA'),
    (14, 'PreskoUS 0-5V', 'Capteur 0-5 V'),
    (15, 'Presko Ohm', 'Capteur résistif'),
    (16, 'Rivlo Serial Interface', 'Compteur d''impulsions'),
    (17, 'Rivlo QZV Halvern KEPL', 'Compteur à encodeur'),
    (18, 'Rivlo sQZV Halvern KEPL', 'Compteur à encodeur'),
    (19, 'Rivlo NBX2', 'Compteur d''impulsions'),
    (20, 'Rivlo TM418K', 'Compteur d''impulsions'),
    (21, 'Zentor', 'Terminal de lecture portable');
INSERT INTO PARAM_FAM_MOD_FINAUX (PFF_ID, PFF_FMF_ID, PFF_CODE, PFF_LIBELLE, PFF_TYPE, PFF_VALUE) VALUES
    (1, 1, 'VALOCTET', 'Valeur de l''octet famille', 'Hexa', '05'),
    (2, 1, 'POSOCTET', 'Position de l''octet final', 'Entier', '2'),
    (3, 1, 'MAXMATERIELS', 'Nombre de matériels', 'Entier', '2'),
    (4, 1, 'RSSICONST', 'RSSI dépendant du RSSI interne', 'Booléen', 'True'),
    (5, 2, 'VALOCTET', 'Valeur de l''octet famille', 'Hexa', '06'),
    (6, 2, 'POSOCTET', 'Position de l''octet final', 'Entier', '2'),
    (7, 2, 'MAXMATERIELS', 'Nombre de matériels', 'Entier', '2'),
    (8, 2, 'RSSICONST', 'RSSI dépendant du RSSI interne', 'Booléen', 'True'),
    (9, 3, 'VALOCTET', 'Valeur de l''octet famille', 'Hexa', '16'),
    (10, 3, 'POSOCTET', 'Position de l''octet final', 'Entier', '2'),
    (11, 3, 'MAXMATERIELS', 'Nombre de matériels', 'Entier', '4'),
    (12, 3, 'RSSICONST', 'RSSI dépendant du RSSI interne', 'Booléen', 'False'),
    (13, 4, 'VALOCTET', 'Valeur de l''octet famille', 'Hexa', '19'),
    (14, 4, 'POSOCTET', 'Position de l''octet final', 'Entier', '2'),
    (15, 4, 'MAXMATERIELS', 'Nombre de matériels', 'Entier', '2'),
    (16, 4, 'RSSICONST', 'RSSI dépendant du RSSI interne', 'Booléen', 'False'),
    (17, 5, 'VALOCTET', 'Valeur de l''octet famille', 'Hexa', '22'),
    (18, 5, 'POSOCTET', 'Position de l''octet final', 'Entier', '2'),
    (19, 5, 'MAXMATERIELS', 'Nombre de matériels', 'Entier', '1'),
    (20, 5, 'RSSICONST', 'RSSI dépendant du RSSI interne', 'Booléen', 'False'),
    (21, 6, 'VALOCTET', 'Valeur de l''octet famille', 'Hexa', '23'),
    (22, 6, 'POSOCTET', 'Position de l''octet final', 'Entier', '2'),
    (23, 6, 'MAXMATERIELS', 'Nombre de matériels', 'Entier', '1'),
    (24, 6, 'RSSICONST', 'RSSI dépendant du RSSI interne', 'Booléen', 'False'),
    (25, 7, 'VALOCTET', 'Valeur de l''octet famille', 'Hexa', '1E'),
    (26, 7, 'POSOCTET', 'Position de l''octet final', 'Entier', '2'),
    (27, 7, 'MAXMATERIELS', 'Nombre de matériels', 'Entier', '8'),
    (28, 7, 'RSSICONST', 'RSSI dépendant du RSSI interne', 'Booléen', 'False'),
    (29, 8, 'VALOCTET', 'Valeur de l''octet famille', 'Hexa', '28'),
    (30, 8, 'POSOCTET', 'Position de l''octet final', 'Entier', '2'),
    (31, 8, 'MAXMATERIELS', 'Nombre de matériels', 'Entier', '2'),
    (32, 8, 'RSSICONST', 'RSSI dépendant du RSSI interne', 'Booléen', 'False'),
    (33, 9, 'VALOCTET', 'Valeur de l''octet famille', 'Hexa', '29'),
    (34, 9, 'POSOCTET', 'Position de l''octet final', 'Entier', '2'),
    (35, 9, 'MAXMATERIELS', 'Nombre de matériels', 'Entier', '2'),
    (36, 9, 'RSSICONST', 'RSSI dépendant du RSSI interne', 'Booléen', 'False'),
    (37, 10, 'VALOCTET', 'Valeur de l''octet famille', 'Hexa', '30'),
    (38, 10, 'POSOCTET', 'Position de l''octet final', 'Entier', '2'),
    (39, 10, 'MAXMATERIELS', 'Nombre de matériels', 'Entier', '4'),
    (40, 10, 'RSSICONST', 'RSSI dépendant du RSSI interne', 'Booléen', 'False'),
    (41, 11, 'VALOCTET', 'Valeur de l''octet famille', 'Hexa', '33'),
    (42, 11, 'POSOCTET', 'Position de l''octet final', 'Entier', '2'),
    (43, 11, 'MAXMATERIELS', 'Nombre de matériels', 'Entier', '2'),
    (44, 11, 'RSSICONST', 'RSSI dépendant du RSSI interne', 'Booléen', 'False'),
    (45, 12, 'VALOCTET', 'Valeur de l''octet famille', 'Hexa', '34'),
    (46, 12, 'POSOCTET', 'Position de l''octet final', 'Entier', '2'),
    (47, 12, 'MAXMATERIELS', 'Nombre de matériels', 'Entier', '4'),
    (48, 12, 'RSSICONST', 'RSSI dépendant du RSSI interne', 'Booléen', 'False'),
    (49, 13, 'VALOCTET', 'Valeur de l''octet famille', 'Hexa', '36'),
    (50, 13, 'POSOCTET', 'Position de l''octet final', 'Entier', '2'),
    (51, 13, 'MAXMATERIELS', 'Nombre de matériels', 'Entier', '1'),
    (52, 13, 'RSSICONST', 'RSSI dépendant du RSSI interne', 'Booléen', 'False'),
    (53, 14, 'VALOCTET', 'Valeur de l''octet famille', 'Hexa', '37'),
    (54, 14, 'POSOCTET', 'Position de l''octet final', 'Entier', '2'),
    (55, 14, 'MAXMATERIELS', 'Nombre de matériels', 'Entier', '1'),
    (56, 14, 'RSSICONST', 'RSSI dépendant du RSSI interne', 'Booléen', 'False'),
    (57, 15, 'VALOCTET', 'Valeur de l''octet famille', 'Hexa', '3A'),
    (58, 15, 'POSOCTET', 'Position de l''octet final', 'Entier', '2'),
    (59, 15, 'MAXMATERIELS', 'Nombre de matériels', 'Entier', '1'),
    (60, 15, 'RSSICONST', 'RSSI dépendant du RSSI interne', 'Booléen', 'False'),
    (61, 16, 'VALOCTET', 'Valeur de l''octet famille', 'Hexa', '4B'),
    (62, 16, 'POSOCTET', 'Position de l''octet final', 'Entier', '2'),
    (63, 16, 'MAXMATERIELS', 'Nombre de matériels', 'Entier', '4'),
    (64, 16, 'RSSICONST', 'RSSI dépendant du RSSI interne', 'Booléen', 'False'),
    (65, 17, 'VALOCTET', 'Valeur de l''octet famille', 'Hexa', '50'),
    (66, 17, 'POSOCTET', 'Position de l''octet final', 'Entier', '2'),
    (67, 17, 'MAXMATERIELS', 'Nombre de matériels', 'Entier', '4'),
    (68, 17, 'RSSICONST', 'RSSI dépendant du RSSI interne', 'Booléen', 'False'),
    (69, 18, 'VALOCTET', 'Valeur de l''octet famille', 'Hexa', '51'),
    (70, 18, 'POSOCTET', 'Position de l''octet final', 'Entier', '2'),
    (71, 18, 'MAXMATERIELS', 'Nombre de matériels', 'Entier', '4'),
    (72, 18, 'RSSICONST', 'RSSI dépendant du RSSI interne', 'Booléen', 'False'),
    (73, 19, 'VALOCTET', 'Valeur de l''octet famille', 'Hexa', '60'),
    (74, 19, 'POSOCTET', 'Position de l''octet final', 'Entier', '2'),
    (75, 19, 'MAXMATERIELS', 'Nombre de matériels', 'Entier', '4'),
    (76, 19, 'RSSICONST', 'RSSI dépendant du RSSI interne', 'Booléen', 'False'),
    (77, 20, 'VALOCTET', 'Valeur de l''octet famille', 'Hexa', '67'),
    (78, 20, 'POSOCTET', 'Position de l''octet final', 'Entier', '2'),
    (79, 20, 'MAXMATERIELS', 'Nombre de matériels', 'Entier', '4'),
    (80, 20, 'RSSICONST', 'RSSI dépendant du RSSI interne', 'Booléen', 'False'),
    (81, 21, 'VALOCTET', 'Valeur de l''octet famille', 'Hexa', '39'),
    (82, 21, 'POSOCTET', 'Position de l''octet final', 'Entier', '2'),
    (83, 21, 'MAXMATERIELS', 'Nombre de matériels', 'Entier', '1'),
    (84, 21, 'RSSICONST', 'RSSI dépendant du RSSI interne', 'Booléen', 'False'),
    (201, 1, 'APERAGE', 'Appairage des alarmes', 'Booléen', 'False'),
    (202, 2, 'APERAGE', 'Appairage des alarmes', 'Booléen', 'False'),
    (203, 3, 'APERAGE', 'Appairage des alarmes', 'Booléen', 'False'),
    (204, 4, 'APERAGE', 'Appairage des alarmes', 'Booléen', 'False'),
    (205, 5, 'APERAGE', 'Appairage des alarmes', 'Booléen', 'False'),
    (206, 6, 'APERAGE', 'Appairage des alarmes', 'Booléen', 'False'),
    (207, 7, 'APERAGE', 'Appairage des alarmes', 'Booléen', 'False'),
    (208, 8, 'APERAGE', 'Appairage des alarmes', 'Booléen', 'False'),
    (209, 9, 'APERAGE', 'Appairage des alarmes', 'Booléen', 'False'),
    (210, 10, 'APERAGE', 'Appairage des alarmes', 'Booléen', 'False'),
    (211, 11, 'APERAGE', 'Appairage des alarmes', 'Booléen', 'False'),
    (212, 12, 'APERAGE', 'Appairage des alarmes', 'Booléen', 'False'),
    (213, 13, 'APERAGE', 'Appairage des alarmes', 'Booléen', 'False'),
    (214, 14, 'APERAGE', 'Appairage des alarmes', 'Booléen', 'False'),
    (215, 15, 'APERAGE', 'Appairage des alarmes', 'Booléen', 'False'),
    (216, 16, 'APERAGE', 'Appairage des alarmes', 'Booléen', 'False'),
    (217, 17, 'APERAGE', 'Appairage des alarmes', 'Booléen', 'False'),
    (218, 18, 'APERAGE', 'Appairage des alarmes', 'Booléen', 'False'),
    (219, 19, 'APERAGE', 'Appairage des alarmes', 'Booléen', 'False'),
    (220, 20, 'APERAGE', 'Appairage des alarmes', 'Booléen', 'False'),
    (221, 21, 'APERAGE', 'Appairage des alarmes', 'Booléen', 'False');
