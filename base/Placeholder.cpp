// Does nothing but return 0.
int jvxBasePlaceholder(){return 0;}
