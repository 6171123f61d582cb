   $('#$ID$').vantramenu({backText: 'back'});
