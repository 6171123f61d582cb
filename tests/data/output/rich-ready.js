   $('#$ID$').vantramenu({backText: 'zurück'});
