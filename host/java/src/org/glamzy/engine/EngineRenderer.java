package org.glamzy.engine;

/**
 * The natives of the engine's GL view renderer, as the phone's renderer declares them. On the
 * desktop the C++ host plays the renderer and calls the library's functions itself; the class
 * declares them so that this host offers every class a phone must.
 */
public final class EngineRenderer {
    private EngineRenderer() {}

    /** The surface was created (again, after the background) with this size in pixels. */
    public static native void nativeInit(int width, int height);

    public static native void nativeOnPause();

    public static native void nativeOnResume();
}
