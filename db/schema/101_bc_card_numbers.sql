-- BC deposit lines stored before their card numbers were protected: protect them now. A value
-- that already carries a protection marker is left as it is.
UPDATE KA041MS SET CARD_NO = FN_ZA010MS_03(CARD_NO)
 WHERE CARD_NO IS NOT NULL AND CARD_NO <> '' AND SUBSTR(CARD_NO, 1, 4) NOT IN ('ZE1:', 'ZP1:', 'ZP2:');
