-- Demo: the season-ticket card printing in the season-ticket menu, granted to the demo level.
INSERT INTO ZA050MS (PROJECT_ID, MENU_ID, PROGRAM_ID, PROGRAM_NAME, DISPLAY_SEQ) VALUES ('ZELU_K', 'M10', 'KGS197', '시즌권 카드발급', 65);
INSERT INTO ZA140MS (PROJECT_ID, PROJECT_LEVEL, PROGRAM_ID) VALUES ('ZELU_K', '10', 'KGS197');
